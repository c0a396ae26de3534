#include "settings.h"

#include "core/atomicfile.h"
#include "core/regularfile.h"
#include "core/tesview.h"
#include "core/zxml.h"
#include "filehistory.h"
#include "keepbeside.h"
#include "settingsfile.h"
#include "settingslastread.h"
#include "xmldocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/chvalid.h>

namespace {

// Whether the text can be written so that the reader takes it back: XML 1.0 must hold it (libxml2
// writes control characters, U+FFFE and U+FFFF as they are, and no parser reads them back; a lone
// surrogate has no UTF-8 form), and it must be no longer than the reader takes. That length bounds
// the whole file: 44 texts of at most six bytes a character (a quote as "&quot;") are below 9 MB.
bool writable(const QString& text)
{
    if (text.size() > RootChildParser::MAXVALUE)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c) || !xmlIsCharQ(c))
            return false;
    }
    return true;
}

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
    const QString& current = TesView::currentLanguage;
    const QByteArray language = writable(current) ? current.toUtf8() : QByteArray();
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

// Last entry first: the reader puts each host in front. An entry that XML cannot hold is left out,
// and the numbers close up: the reader ends a list at its first gap.
void writeHosts(xmlNode* root, const QStringList& hosts)
{
    xmlNode* element = addElement(root, "iphistory");
    int written = 0;
    for (auto it = hosts.crbegin(); it != hosts.crend(); ++it) {
        if (writable(*it))
            setAttribute(element, indexed("i", written++), *it);
    }
}

// Oldest entry first, for the same reason.
void writeFileHistory(xmlNode* root)
{
    xmlNode* element = addElement(root, "filehistory");
    if (const QString dir = QDir::currentPath(); writable(dir))
        setAttribute(element, QStringLiteral("dir"), dir);
    const FileHistory* history = TesView::fileHistory;
    const int count = history ? int(history->count()) : 0;
    int written = 0;
    for (int i = count - 1; i >= 0; --i) {
        const FileHistory::Entry entry = history->get(unsigned(i));
        if (!writable(entry.first))
            continue;
        setAttribute(element, indexed("i", written), entry.first);
        setAttribute(element, indexed("t", written), int(entry.second));
        ++written;
    }
}

void writeOpc(xmlNode* root, const OpcSettings& opc)
{
    xmlNode* element = addElement(root, "opc");
    const QString lastServer = opc.lastServer.value_or(QString());
    setAttribute(element, QStringLiteral("lastServer"), writable(lastServer) ? lastServer : QString());
    for (auto it = opc.ports.cbegin(); it != opc.ports.cend(); ++it) {
        const QString name = opcPortAttributeName(it.key());
        if (!name.isEmpty() && writable(it.value()))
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

// How the file is now: as it was read at start-up while it is still that file, read again only
// where it changed since (mended, or written by another run).
SettingsFile::Status statusNow(const QString& fileName)
{
    const SettingsLastRead& last = settingsLastRead;
    if (last.fileName == fileName && last.stamp && last.stamp == SettingsFile::stampOf(fileName))
        return last.status;
    return SettingsFile::read(fileName, [](const SettingsElement&) {});
}

// A file of which any part could not be read is kept beside itself, not written over: it may hold
// what the person cannot get back otherwise. This is decided when the file is about to be replaced,
// not when it was read: a run that ends without saving leaves the file where the person put it,
// and a file mended while the program ran is written over as any other.
bool keepDamaged(const QString& fileName, QString* reason)
{
    if (QFileInfo(fileName).size() == 0)
        return true;
    const SettingsFile::Status status = statusNow(fileName);
    if (status != SettingsFile::Unreadable && status != SettingsFile::Damaged)
        return true;
    const bool nothing = status == SettingsFile::Unreadable;
    QString keptAs, why;
    if (!keepBeside(fileName, &keptAs, &why)) {
        *reason = (nothing ? QStringLiteral("nothing could be read from it, and it could not be kept: ")
                           : QStringLiteral("not all of it could be read, and it could not be kept: "))
            + why;
        return false;
    }
    if (keptAs.isEmpty())
        return true;
    if (nothing)
        qWarning("Could not read the settings file %s; it was kept as %s", qPrintable(fileName), qPrintable(keptAs));
    else
        qWarning("Could not read all of the settings file %s; it was kept as %s", qPrintable(fileName),
                 qPrintable(keptAs));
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
    bool unknown = false;
    if (keepDamaged(iniFile, &reason) && writeFileAtomically(iniFile, bytes, &reason, &unknown))
        return true;
    // Written at the end of the run, so what happened is all there is to say.
    if (unknown)
        qWarning("Whether the settings file %s was written cannot be told: %s", qPrintable(iniFile),
                 qPrintable(reason));
    else
        qWarning("Could not write the settings file %s: %s", qPrintable(iniFile), qPrintable(reason));
    return false;
}
