/*
 * Turns an OPC server name and its port items into XML and back. Both ways in, from bytes and from
 * a path, build a ProjectFile and hand it to read(), so the same checks hold for either. On the
 * way out save() writes just what toBytes() yields. Of OPCClient only the static port names and
 * limits are used, so putting a result into effect is left to the caller.
 */
#include "opcconfigurationfile.h"

#include "core/atomicfile.h"
#include "core/zxml.h"
#include "sheet/projectfile.h"

#include <QFileInfo>

#include <libxml/tree.h>

#include <memory>

namespace {

struct DocDeleter
{
    // A libxml2 tree has to be released by xmlFreeDoc, which also frees the nodes linked into it;
    // the default delete would not do that.
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

std::optional<OpcConfigurationFile::Contents> read(const ProjectFile& file)
{
    xmlNode* root = file.root();
    if (!file.isValid() || !root)
        return std::nullopt;
    OpcConfigurationFile::Contents contents;
    contents.server = zxmlGetProperty(root, QStringLiteral("server"));
    if (contents.server.size() > OPCClient::MAXITEM)
        return std::nullopt;
    for (xmlNode* child = root->children; child; child = child->next) {
        // Whitespace and comments between the elements are nodes of their own in libxml2.
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const int id = OPCClient::friendlyNameToPortId(QString::fromUtf8(reinterpret_cast<const char*>(child->name)));
        if (id < 0)
            continue;
        const QString item = zxmlGetProperty(child, QStringLiteral("string"));
        // Taken, it would be lost at the next start: the settings file keeps no longer one.
        if (item.size() > OPCClient::MAXITEM)
            return std::nullopt;
        if (!item.isEmpty())
            contents.ports.insert(OPCClient::PortId_t(id), item);
    }
    return contents;
}

} // namespace

QByteArray OpcConfigurationFile::toBytes(const QString& server, const QStringList& items)
{
    std::unique_ptr<xmlDoc, DocDeleter> doc(xmlNewDoc(zxmlName("1.0")));
    xmlNode* root = xmlNewNode(nullptr, zxmlName("config"));
    // From here the document owns root, and through it each port element added below, so the one
    // deleter frees them all.
    xmlDocSetRootElement(doc.get(), root);
    zxmlSetProperty(root, "server", server);
    for (int id = 0; id < OPCClient::PORTCOUNT; ++id) {
        const QByteArray name = OPCClient::portIdFriendlyName(id).toUtf8();
        xmlNode* port = xmlNewChild(root, nullptr, zxmlString(name), nullptr);
        // value() gives an empty string past the end of the list: with 3 items, ids 3 to 15 are
        // still written, but empty.
        zxmlSetProperty(port, "string", items.value(id));
    }
    return zxmlDumpDocument(doc.get());
}

bool OpcConfigurationFile::save(const QString& fileName, const QString& server, const QStringList& items,
                                QString* reason)
{
    return writeFileAtomically(fileName, toBytes(server, items), reason);
}

std::optional<OpcConfigurationFile::Contents> OpcConfigurationFile::fromBytes(const QByteArray& bytes)
{
    return read(ProjectFile::fromBytes(bytes));
}

std::optional<OpcConfigurationFile::Contents> OpcConfigurationFile::load(const QString& fileName)
{
    return read(ProjectFile(fileName));
}

QString OpcConfigurationFile::withDefaultSuffix(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // Only the name counts, not the folder: "v1.2/plan" becomes "v1.2/plan.xml", while "plan.old"
    // stays.
    if (dot < 0 || dot == name.size() - 1)
        return fileName + QStringLiteral(".xml");
    return fileName;
}
