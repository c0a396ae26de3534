#include "settings.h"

#include "core/atomicfile.h"
#include "core/regularfile.h"
#include "core/tesview.h"
#include "core/zxml.h"
#include "filehistory.h"
#include "keepbeside.h"
#include "settingsfile.h"
#include "xmldocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

xmlNode* addElement(xmlNode* parent, const char* name)
{
    return xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
}

void setAttribute(xmlNode* element, const QString& name, const QString& value)
{
    xmlNewProp(element, zxmlString(name.toUtf8()), zxmlString(value.toUtf8()));
}

void setAttribute(xmlNode* element, const QString& name, int value)
{
    setAttribute(element, name, QString::number(value));
}

QString indexed(const char* prefix, int index)
{
    return QLatin1String(prefix) + QString::number(index);
}

void writeLanguage(xmlNode* root)
{
    // Escaped as text, so a hand-edited code with '&' or '<' survives the round trip.
    const QByteArray language = TesView::currentLanguage.toUtf8();
    xmlNewTextChild(root, nullptr, BAD_CAST "Language", language.isEmpty() ? nullptr : zxmlString(language));
}

void writeOptions(xmlNode* root)
{
    const ApplicationOptions& options = TesView::options;
    xmlNode* canvas = addElement(root, "CanvasSize");
    setAttribute(canvas, QStringLiteral("x"), options.canvasWidth);
    setAttribute(canvas, QStringLiteral("y"), options.canvasHeight);
    xmlNode* window = addElement(root, "MainwindowSettings");
    setAttribute(window, QStringLiteral("sizex"), options.windowWidth);
    setAttribute(window, QStringLiteral("sizey"), options.windowHeight);
    setAttribute(window, QStringLiteral("posx"), options.windowX);
    setAttribute(window, QStringLiteral("posy"), options.windowY);
    setAttribute(window, QStringLiteral("split"), options.split);
    setAttribute(window, QStringLiteral("maximized"), options.maximized ? 1 : 0);
    setAttribute(window, QStringLiteral("demomode"), options.demoMode ? 1 : 0);
}

// Last entry first: the reader puts each host in front.
void writeHosts(xmlNode* root, const QStringList& hosts)
{
    xmlNode* element = addElement(root, "iphistory");
    for (int i = 0; i < hosts.size(); ++i)
        setAttribute(element, indexed("i", i), hosts.at(hosts.size() - 1 - i));
}

// Oldest entry first, for the same reason.
void writeFileHistory(xmlNode* root)
{
    xmlNode* element = addElement(root, "filehistory");
    setAttribute(element, QStringLiteral("dir"), QDir::currentPath());
    const FileHistory* history = TesView::fileHistory;
    const int count = history ? int(history->count()) : 0;
    for (int i = 0; i < count; ++i) {
        const FileHistory::Entry entry = history->get(unsigned(count - 1 - i));
        setAttribute(element, indexed("i", i), entry.first);
        setAttribute(element, indexed("t", i), int(entry.second));
    }
}

void writeOpc(xmlNode* root, const OpcSettings& opc)
{
    xmlNode* element = addElement(root, "opc");
    setAttribute(element, QStringLiteral("lastServer"), opc.lastServer.value_or(QString()));
    for (auto it = opc.ports.cbegin(); it != opc.ports.cend(); ++it) {
        const QString name = opcPortAttributeName(it.key());
        if (!name.isEmpty())
            setAttribute(element, name, it.value());
    }
}

void writeNetworking(xmlNode* root, const SettingsRecord& record)
{
    if (record.imagePort)
        setAttribute(addElement(root, "networking"), QStringLiteral("imageport"), int(*record.imagePort));
}

// Most runs end with the settings they started with. Leaving the file as it is spares every
// quit the write and the flush to disk that a safe replacement takes.
bool holdsAlready(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (file.size() != bytes.size() || !RegularFile::open(file, QIODevice::ReadOnly))
        return false;
    return file.read(bytes.size() + 1) == bytes;
}

// A file from which nothing could be read is moved aside, not written over: it may hold what the
// person cannot get back otherwise. This is decided when the file is about to be replaced, not
// when it was read: a run that ends without saving leaves the file where the person put it, and
// a file mended while the program ran is written over as any other.
bool keepUnreadable(const QString& fileName, QString* reason)
{
    if (QFileInfo(fileName).size() == 0 || SettingsFile::read(fileName, [](xmlNode*) {}) != SettingsFile::Unreadable)
        return true;
    QString keptAs, why;
    if (!keepBeside(fileName, &keptAs, &why)) {
        *reason = QStringLiteral("nothing could be read from it, and it could not be kept: ") + why;
        return false;
    }
    if (!keptAs.isEmpty())
        qWarning("Could not read the settings file %s; it was kept as %s", qPrintable(fileName), qPrintable(keptAs));
    return true;
}

} // namespace

bool saveSettings(const SettingsRecord& record)
{
    const XmlDocument document = XmlDocument::create("Settings");
    xmlNode* root = document.root();
    writeLanguage(root);
    writeOptions(root);
    writeHosts(root, record.hosts);
    writeFileHistory(root);
    writeOpc(root, record.opc);
    writeNetworking(root, record);
    if (!TesView::joystickSupport)
        addElement(root, "nojoystick");
    const QByteArray bytes = document.toBytes();
    if (holdsAlready(iniFile, bytes))
        return true;
    // The writer refuses a pipe, device or folder in the file's place with its reason: such a
    // thing is the person's doing and is never replaced.
    QString reason;
    if (keepUnreadable(iniFile, &reason) && writeFileAtomically(iniFile, bytes, &reason))
        return true;
    qWarning("Could not write the settings file %s: %s", qPrintable(iniFile), qPrintable(reason));
    return false;
}
