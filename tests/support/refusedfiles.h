#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// Project files that do not load, each with what the reason shown for it must say: the missing
// program's file, the parser's line and words, the limit that was passed.
struct RefusedFile
{
    QString name;
    QByteArray bytes;
    QStringList reasonSays;
};

inline QByteArray nestedElements(int depth)
{
    return "<model type=\"state\">" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth)
        + "</model>";
}

inline QByteArray elementWithAttributes(int count)
{
    QByteArray bytes = "<model type=\"state\"";
    for (int i = 0; i < count; ++i)
        bytes += " a" + QByteArray::number(i) + "=\"\"";
    return bytes + "/>";
}

inline QByteArray namespaceDeclarations(int count)
{
    QByteArray bytes = "<model type=\"state\">";
    for (int i = 0; i < count; ++i)
        bytes += "<a xmlns:n" + QByteArray::number(i) + "=\"urn:x\"/>";
    return bytes + "</model>";
}

// A flow-control program whose one program block names the program file given.
inline QByteArray chartRunning(const QByteArray& programFile)
{
    return "<model type=\"statechart\" sizex=\"1000\" sizey=\"700\">\n"
           "  <stateblock id=\"1\" maintype=\"1\" subtype=\"0\">\n"
           "    <name>p</name>\n"
           "    <param name=\"abs\">/nowhere/"
        + programFile
        + "</param>\n"
          "    <param name=\"relative\">"
        + programFile
        + "</param>\n"
          "    <workspace><position x=\"240\" y=\"120\"/></workspace>\n"
          "  </stateblock>\n"
          "</model>\n";
}

inline QList<RefusedFile> refusedFiles()
{
    return {
        {"missingprogram.tsn", chartRunning("gone.tsn"), {"gone.tsn", "cannot be found"}},
        {"malformed.tsn",
         "<model type=\"state\">\n<node>\n</model>\n",
         {"Line 3", "Opening and ending tag mismatch: node line 2 and model"}},
        {"brokenprogram.tsn", chartRunning("malformed.tsn"), {"malformed.tsn", "Line 3"}},
        {"doctype.tsn", "<!DOCTYPE model>\n<model type=\"state\"/>\n", {"document type declaration"}},
        {"attributes.tsn", elementWithAttributes(257), {"more than 256 attributes"}},
        {"nested.tsn", nestedElements(300), {"nested deeper than 256 levels"}},
        {"namespaces.tsn", namespaceDeclarations(65), {"more than 64 namespaces"}},
        {"notaprogram.tsn", "<model type=\"picture\"/>\n", {"not a program"}},
    };
}

inline bool writeRefusedFiles(const QString& dir)
{
    for (const RefusedFile& f : refusedFiles()) {
        QFile file(QDir(dir).filePath(f.name));
        if (!file.open(QIODevice::WriteOnly) || file.write(f.bytes) != f.bytes.size())
            return false;
    }
    return true;
}
