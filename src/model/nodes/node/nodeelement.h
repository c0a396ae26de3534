#pragma once

#include <QString>

#include <cstddef>
#include <functional>

#include <libxml/tree.h>

class Node;
class XmlSink;

// The element of project files that holds one block of a program or one element of a flow-control
// program: id and types as attributes, the name, the parameters, and the workspace with the
// position. Function blocks add attributes, workspace entries and children of their own through
// the hooks; the shared parts are read and written only here.
namespace NodeElement {

struct Additions
{
    std::function<void(XmlSink&)> attributes; // after id, maintype and subtype
    std::function<void(XmlSink&)> workspace;  // after the position
    std::function<void(XmlSink&)> children;   // after the workspace
};

void write(XmlSink& out, const char* tag, Node& node, const Additions& additions = {});

// Gives the node its name, position and parameters. The workspace hook sees the workspace
// element (or null). False when the element is damaged: no name, no position or one not
// positive, a parameter without a name; reason, when given, then says which.
bool read(xmlNode* element, Node& node, const std::function<void(xmlNode*)>& workspace = {}, QString* reason = nullptr);

// The block an element holds as the user reads it in a refusal: its id, and its name where it
// has one.
QString label(xmlNode* element);

// An attribute's text as a refusal quotes it: whole up to 24 characters, else its start and an
// ellipsis. One attribute of a file may hold megabytes, which no message should carry.
QString excerpt(const QString& text);

// A refusal of the element's block: its label, then what is wrong with it.
QString refusal(xmlNode* element, const QString& what);

// Leaves the refusal in reason, when one is asked for. Null, so that a loader can return it.
std::nullptr_t refuse(QString* reason, xmlNode* element, const QString& what);

} // namespace NodeElement
