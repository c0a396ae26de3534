/*
 * Builds project files that must fail to load, each paired with the words its reason has to
 * contain. Small builders write the XML around one fault, refusedBlocks() and sharedIds() collect
 * the cases for blocks and ids, and refusedFiles() joins them with faults of whole documents and
 * charts. writeRefusedFiles() puts the full list into one folder, which some cases need because a
 * chart names another file of the list as its program.
 */
#pragma once

#include "support/libxml2problem.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Project files that do not load, each with what the reason shown for it must say: the missing
// program's file, the parser's line and words, the limit that was passed, the block and what is
// wrong with it.
struct RefusedFile
{
    QString name;
    QByteArray bytes;
    // Pieces of the reason, not all of it, so some stop in mid-sentence, such as: its main type
    // "-3" is not.
    QStringList reasonSays;
};

// The names a0, a1 and so on all differ, because a repeated attribute would be malformed XML and
// be refused for that instead. The type attribute comes on top: a count of 257 gives 258.
inline QByteArray elementWithAttributes(int count)
{
    QByteArray bytes = "<model type=\"state\"";
    for (int i = 0; i < count; ++i)
        bytes += " a" + QByteArray::number(i) + "=\"\"";
    return bytes + "/>";
}

// Each declaration sits on an element that closes at once, so no two are in scope together.
// Passing the limit this way takes a count over the whole document, not over one nesting path.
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
    // The absolute path leads to /nowhere, which leaves the relative name to find a program
    // written beside the chart.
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

// A function-block program of one Abs block, id 7 and named "gain", whose element is written
// with the attributes and the inside given: by default a whole block.
inline QByteArray programWithBlock(const QByteArray& attributes = "maintype=\"38\" subtype=\"0\"",
                                   const QByteArray& inside = QByteArray(), const QByteArray& type = "state")
{
    const QByteArray whole = "    <name>gain</name>\n"
                             "    <workspace><position x=\"60\" y=\"60\"/></workspace>\n"
                             "    <slots nleft=\"1\" nright=\"1\" ntop=\"0\" nbottom=\"0\"/>\n";
    // Only a null inside brings in the whole block. An empty one that is not null gives a node
    // with nothing in it.
    return "<model type=\"" + type + "\" sizex=\"1000\" sizey=\"700\">\n  <node id=\"7\" " + attributes + ">\n"
        + (inside.isNull() ? whole : inside) + "  </node>\n</model>\n";
}

// x is text, so that something like nan reaches the file unchanged. y stays a plain 60, which
// leaves x as the fault.
inline QByteArray blockAt(const QByteArray& x)
{
    return programWithBlock("maintype=\"38\" subtype=\"0\"",
                            "    <name>gain</name>\n"
                            "    <workspace><position x=\""
                                + x + "\" y=\"60\"/></workspace>\n");
}

// side is the attribute's name, nleft or nright, and the element carries no other count.
inline QByteArray blockWithSlots(const QByteArray& side, const QByteArray& count)
{
    return programWithBlock("maintype=\"38\" subtype=\"0\"",
                            "    <name>gain</name>\n"
                            "    <workspace><position x=\"60\" y=\"60\"/></workspace>\n"
                            "    <slots "
                                + side + "=\"" + count + "\"/>\n");
}

// Files refused for one block in them: each reason names the block and says what is wrong.
inline QList<RefusedFile> refusedBlocks()
{
    // The id and name that programWithBlock() writes by default. The case without a name cannot
    // use this and expects "Block 7: " alone.
    const QString gain = "Block 7 (gain): ";
    QList<RefusedFile> files = {
        {"unknowntype.tsn", programWithBlock("maintype=\"9999\""), {gain + "its main type 9999 is unknown."}},
        {"negativetype.tsn", programWithBlock("maintype=\"-3\""), {gain + "its main type \"-3\" is not"}},
        {"hugetype.tsn", programWithBlock("maintype=\"70000\""), {gain + "its main type \"70000\" is not"}},
        {"noname.tsn",
         programWithBlock("maintype=\"38\"", "    <workspace><position x=\"60\" y=\"60\"/></workspace>\n"),
         {"Block 7: it has no name."}},
        {"blocksinchart.tsn",
         programWithBlock("maintype=\"38\"", QByteArray(), "statechart"),
         {gain + "its main type 38 is no element of a flow-control program."}},
        {"subtype.tsn", programWithBlock("maintype=\"38\" subtype=\"70000\""), {gain + "its sub-type \"70000\""}},
        {"unnamedparam.tsn",
         programWithBlock("maintype=\"38\"",
                          "    <name>gain</name>\n    <param>1</param>\n"
                          "    <workspace><position x=\"60\" y=\"60\"/></workspace>\n"),
         {gain + "one of its parameters has no name."}},
    };
    // However many digits a number has, it is refused for the side of the range it lies on, never
    // read as 0; a long one is quoted by its start.
    const QByteArray hundredDigits = "1" + QByteArray(99, '0');
    // The quote keeps the first 20 characters, then an ellipsis. For the negative main type below,
    // the minus sign is one of the 20, so one zero fewer is shown.
    const QByteArray quotedStart = "\"10000000000000000000\u2026\"";
    // One past the largest signed 32-bit and 64-bit numbers, where a conversion to either type
    // overflows. The list's size goes into the file name to keep it unique: seven entries stand
    // before this loop, so it writes subtype7.tsn and subtype8.tsn.
    for (const QByteArray& sub : {QByteArray("2147483648"), QByteArray("9223372036854775808")}) {
        files.append({QString("subtype%1.tsn").arg(files.size()),
                      programWithBlock("maintype=\"38\" subtype=\"" + sub + "\""),
                      {gain + "its sub-type \"" + sub + "\" is not a whole number from 0 to 65535."}});
    }
    files.append({"subtypedigits.tsn",
                  programWithBlock("maintype=\"38\" subtype=\"" + hundredDigits.repeated(3) + "\""),
                  {gain + "its sub-type " + quotedStart + " is not a whole number from 0 to 65535."}});
    files.append({"maintypedigits.tsn",
                  programWithBlock("maintype=\"-" + hundredDigits.repeated(3) + "\""),
                  {gain + "its main type \"-1000000000000000000\u2026\" is not"}});
    // Texts that a lenient reader could take for numbers: 0x3C is 60 in hexadecimal, and inf and
    // nan are valid floating-point input. -99999999999 does not fit 32 bits, while -60 is refused
    // just for lying below zero.
    for (const char* x : {"-99999999999", "0x3C", "inf", "nan", "-60"})
        files.append(
            {QString("position%1.tsn").arg(files.size()), blockAt(x), {gain + "its position x is \"" + x + "\""}});
    for (const char* side : {"nleft", "nright"}) {
        // 1000000000 fits a signed 32-bit number, so it takes a limit on the count to refuse it.
        // 4294967295 does not fit and would become -1 if it were cut to 32 bits.
        for (const char* count : {"65", "1000000000", "-1", "4294967295"}) {
            // The QByteArray makes this compare the text; two plain char pointers would compare
            // addresses.
            const QString where = side == QByteArray("nleft") ? "left" : "right";
            files.append({QString("slots%1.tsn").arg(files.size()),
                          blockWithSlots(side, count),
                          {gain + "its count of slots on the " + where + " is \"" + count + "\""}});
        }
    }
    return files;
}

// An example program or chart as shipped, with each pair's first text replaced by its second.
inline QByteArray changedExample(const QString& name, const QList<std::pair<QByteArray, QByteArray>>& changes)
{
    // An example that cannot be opened gives empty bytes, and a text that is not found changes
    // nothing. The texts in the pairs must therefore match the example files to the letter. Pairs
    // apply in order, each to every occurrence in the result of the one before.
    QFile file(QStringLiteral(TESVIEW_EXAMPLES "/") + name);
    QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    for (const auto& [from, to] : changes)
        bytes.replace(from, to);
    return bytes;
}

// Files in which two blocks, or two nets, share an id: the nets would be wired to the first
// block with that id. The charts' programs are not there: the file is refused before any opens.
inline QList<RefusedFile> sharedIds()
{
    // Where a block's id changes, the nets' nodeid is changed with it if needed, so that no net
    // names a missing block and the shared id is what gets reported. The net case writes "03"
    // against an existing 3: ids are compared as numbers but quoted as the file has them.
    return {
        {"limitasstep.tsn",
         changedExample("hello.tsn", {{"<node id=\"3\"", "<node id=\"1\""}, {"nodeid=\"3\"", "nodeid=\"1\""}}),
         {"Block 1 (Limit): its id 1 is already the id of Block 1 (Step)."}},
        {"netasearliernet.tsn",
         changedExample("hello.tsn", {{"<net id=\"4\"", "<net id=\"03\""}}),
         {"Net 03 (net number 4 in the file): its id 3 is already the id of Net 3 (net number 3 in the file)."}},
        {"programsshareid.tsn",
         changedExample("sequence.tsn",
                        {{"<stateblock id=\"3\"", "<stateblock id=\"2\""}, {"nodeid=\"3\"", "nodeid=\"2\""}}),
         {"Block 2 (hello): its id 2 is already the id of Block 2 (quickexit)."}},
        {"startasprogram.tsn",
         changedExample("sequence.tsn", {{"<node id=\"1\"", "<node id=\"2\""}}),
         {"Block 2 (quickexit): its id 2 is already the id of Block 2 (Start)."}},
        {"chartnetsshareid.tsn",
         changedExample("sequence.tsn", {{"<net id=\"2\"", "<net id=\"1\""}}),
         {"Net 1 (net number 2 in the file): its id 1 is already the id of Net 1 (net number 1 in the file)."}},
    };
}

inline QList<RefusedFile> refusedFiles()
{
    const QByteArray malformed = "<model type=\"state\">\n<node>\n</model>\n";
    // The depth limit and the parser's wording come from the libxml2 helpers, so these cases
    // follow the library in use instead of fixed numbers and texts.
    const int levels = libxml2Levels();
    // Several charts depend on names in the list: one runs malformed.tsn, one runs unknowntype.tsn
    // from refusedBlocks(), and chartself.tsn names itself. Rename such a file in both places. No
    // entry may be called gone.tsn, or the missing program would be there.
    const QList<RefusedFile> documents = {
        {"missingprogram.tsn", chartRunning("gone.tsn"), {"gone.tsn", "cannot be found"}},
        {"malformed.tsn", malformed, {libxml2Problem(malformed).text}},
        {"brokenprogram.tsn", chartRunning("malformed.tsn"), {"malformed.tsn", "Line 3"}},
        {"doctype.tsn", "<!DOCTYPE model>\n<model type=\"state\"/>\n", {"document type declaration"}},
        {"attributes.tsn", elementWithAttributes(257), {"more than 256 attributes"}},
        {"nested.tsn",
         nestedElements(levels + 1),
         {QString("nested deeper than %L1 levels").arg(libxml2Problem(nestedElements(levels + 1)).number)}},
        {"namespaces.tsn", namespaceDeclarations(65), {"more than 64 namespaces"}},
        {"notaprogram.tsn", "<model type=\"picture\"/>\n", {"not a program"}},
        {"chartself.tsn", chartRunning("chartself.tsn"), {"chartself.tsn", "this flow-control program's own file"}},
        {"refusedblock.tsn",
         chartRunning("unknowntype.tsn"),
         {"unknowntype.tsn cannot be loaded: Block 7 (gain): its main type 9999 is unknown."}},
    };
    // A whole Start block; the cases below change one thing in a copy of it, as replace() works in
    // place.
    const QByteArray start = "  <node id=\"1\" maintype=\"0\" subtype=\"0\">\n"
                             "    <name>Start</name>\n"
                             "    <workspace><position x=\"80\" y=\"120\"/></workspace>\n"
                             "  </node>\n";
    // 4294967296 is 2 to the power of 32, which cut to 32 bits would pass as sub-type 0. Replacing
    // "node" changes the opening and closing tags alike, so the XML stays well formed.
    // programinnode.tsn runs a program that is refused too, but must be refused for its own
    // element. In brokennet.tsn, block 9 does not exist.
    const QList<RefusedFile> charts = {
        {"chartnegativetype.tsn",
         "<model type=\"statechart\">\n" + QByteArray(start).replace("maintype=\"0\"", "maintype=\"-1\"")
             + "</model>\n",
         {"Block 1 (Start): its main type \"-1\" is not a whole number from 0 to 65535."}},
        {"charthugesubtype.tsn",
         "<model type=\"statechart\">\n" + QByteArray(start).replace("subtype=\"0\"", "subtype=\"4294967296\"")
             + "</model>\n",
         {"Block 1 (Start): its sub-type \"4294967296\" is not a whole number from 0 to 65535."}},
        {"startinblock.tsn",
         "<model type=\"statechart\">\n" + QByteArray(start).replace("node", "stateblock") + "</model>\n",
         {"Block 1 (Start): only a program block belongs in a stateblock element."}},
        {"programinnode.tsn",
         chartRunning("unknowntype.tsn").replace("stateblock", "node"),
         {"Block 1 (p): a program block belongs in a stateblock element."}},
        {"brokennet.tsn",
         "<model type=\"statechart\">\n" + start
             + "  <net id=\"4\">\n"
               "    <slot nodeid=\"9\" channel=\"0\" position=\"1\" id=\"1\"/>\n"
               "    <slot nodeid=\"1\" channel=\"0\" position=\"2\" id=\"2\"/>\n"
               "    <line startid=\"2\" endid=\"1\"/>\n"
               "  </net>\n</model>\n",
         {"Net 4 names a missing element or breaks a wiring rule."}},
    };
    return documents + charts + refusedBlocks() + sharedIds();
}

// The folder must exist already, and names must differ across the whole list, since a second file
// of the same name would overwrite the first. False at the first file that cannot be opened or is
// written short; those before it stay in the folder.
inline bool writeRefusedFiles(const QString& dir)
{
    for (const RefusedFile& f : refusedFiles()) {
        QFile file(QDir(dir).filePath(f.name));
        if (!file.open(QIODevice::WriteOnly) || file.write(f.bytes) != f.bytes.size())
            return false;
    }
    return true;
}
