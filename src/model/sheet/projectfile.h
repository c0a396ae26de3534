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
    // What a program may hold, so that every file within MAXBYTES loads in bounded time and
    // memory: blocks (and program blocks of a flow-control program), nets, elements of every
    // kind (slots, points and lines of nets, settings of blocks) and the characters of one name,
    // which the canvas lays out as one text.
    static constexpr int MAXBLOCKS = 20000;
    static constexpr int MAXNETS = 30000;
    static constexpr int MAXELEMENTS = 400000;
    static constexpr int MAXNAME = 256;

    // Reads and parses the whole file; isValid() is false when it cannot be read, is larger than
    // MAXBYTES or the parser reports any problem.
    explicit ProjectFile(const QString& fileName);
    static ProjectFile fromBytes(const QByteArray& bytes);

    bool isValid() const { return m_doc != nullptr; }
    // Why the file was refused, for the user; empty when it is valid or no more can be said than
    // that it could not be loaded.
    const QString& error() const { return m_error; }
    xmlNode* root() const;
    // The program kind named by the root element's "type"; Invalid for anything else.
    Kind kind() const;
    static Kind kindOf(xmlNode* root);

private:
    ProjectFile() = default;
    void parse(const QByteArray& bytes);
    static QString checkLimits(xmlNode* root);

    struct DocDeleter
    {
        void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
    };
    std::unique_ptr<xmlDoc, DocDeleter> m_doc;
    QString m_error;
};
