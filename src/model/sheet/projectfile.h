#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include <libxml/tree.h>

// A parsed project file. The document is freed with the object, on every path.
//
// Every piece of project XML the program reads goes through here (files, and from memory the
// clipboard and undo snapshots), so that no input can cost more than linear time and memory:
// input above MAXBYTES is refused unread, the shape of the rest is checked by XmlInputGuard,
// and the parser stops at its first error or warning.
class ProjectFile
{
public:
    enum Kind { Invalid = -1, FunctionBlockProgram = 0, FlowControlProgram = 1 };

    // 32 MiB: five times a program of 10,000 blocks and 15,000 nets (6.5 MB).
    static constexpr qsizetype MAXBYTES = 32 * 1024 * 1024;

    // Reads and parses the whole file; isValid() is false when it cannot be read, is larger than
    // MAXBYTES or the parser reports any problem.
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

    struct DocDeleter
    {
        void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
    };
    std::unique_ptr<xmlDoc, DocDeleter> m_doc;
};
