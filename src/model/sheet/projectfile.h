#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include <libxml/tree.h>

// A parsed project file. The document is freed with the object, on every path.
class ProjectFile
{
public:
    enum Kind { Invalid = -1, FunctionBlockProgram = 0, FlowControlProgram = 1 };

    // Reads and parses the whole file; isValid() is false when it cannot be read or the parser
    // reports any problem.
    explicit ProjectFile(const QString& fileName);
    static ProjectFile fromBytes(const QByteArray& bytes);

    bool isValid() const { return m_doc != nullptr; }
    xmlNode* root() const;
    // The program kind named by the root element's "type"; Invalid for anything else.
    Kind kind() const;
    static Kind kindOf(xmlNode* root);

private:
    ProjectFile() = default;
    void parse(const QByteArray& bytes);

    struct DocDeleter {
        void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
    };
    std::unique_ptr<xmlDoc, DocDeleter> m_doc;
};
