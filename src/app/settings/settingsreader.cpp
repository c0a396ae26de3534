/*
 * Loads the settings file into two places: the program-wide state in TesView, and a SettingsRecord
 * for the parts this code does not know. loadSettings first puts back the defaults, then has
 * SettingsFile::read call readElement for each element of the root, which picks a reader by name.
 * A reader changes only what it finds usable, so a missing or bad value leaves the default
 * standing. The file's status and stamp stay in settingsLastRead for the later save.
 */
#include "settings.h"

#include "core/hosthistory.h"
#include "core/tesview.h"
#include "filehistory.h"
#include "settingsfile.h"
#include "settingslastread.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <optional>

QString iniFile;
SettingsLastRead settingsLastRead;

namespace {

QString indexed(char letter, int index)
{
    return QLatin1Char(letter) + QString::number(index);
}

// Empty text is no number either, so an attribute without a value counts as unset.
std::optional<int> toInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A canvas of no height or width is unusable: a size that is missing or no number keeps the
// default, one outside the limits is brought inside them.
int canvasDimension(const QString& text, int fallback)
{
    const std::optional<int> value = toInt(text);
    // With the limits 200 and 20000, "100" gives 200 and "30000" gives 20000, while "wide" gives
    // the fallback.
    return value ? std::clamp(*value, CANVAS_MIN_SIZE, CANVAS_MAX_SIZE) : fallback;
}

// An element without content leaves the current language as it is.
void readLanguage(const SettingsElement& element)
{
    if (element.hasChild)
        TesView::currentLanguage = element.text.trimmed();
}

void readCanvasSize(const SettingsElement& element)
{
    ApplicationOptions& options = TesView::options;
    options.canvasWidth = canvasDimension(element.attribute(QStringLiteral("x")), options.canvasWidth);
    options.canvasHeight = canvasDimension(element.attribute(QStringLiteral("y")), options.canvasHeight);
}

void readMainwindowSettings(const SettingsElement& element)
{
    ApplicationOptions& options = TesView::options;
    const auto read = [&element](const char* name) { return toInt(element.attribute(QLatin1String(name))); };
    // A window of no width or height is no window: such a size keeps the default.
    if (const auto v = read("sizex"); v && *v > 0)
        options.windowWidth = *v;
    if (const auto v = read("sizey"); v && *v > 0)
        options.windowHeight = *v;
    // Split and position are taken as they stand, negative numbers included.
    if (const auto v = read("split"))
        options.split = *v;
    if (const auto v = read("posx"))
        options.windowX = *v;
    if (const auto v = read("posy"))
        options.windowY = *v;
    if (const auto v = read("maximized"))
        options.maximized = *v != 0;
    if (const auto v = read("demomode"))
        options.demoMode = *v != 0;
}

// The hosts were written oldest first; adding them in that order puts the newest in front and,
// of a list longer than the history holds, keeps the newest.
void readHosts(const SettingsElement& element, QStringList& hosts)
{
    HostHistory history;
    // Starts from the hosts already in the record, last one first so that their order is kept. A
    // second iphistory element therefore adds to the first instead of replacing it.
    for (auto it = hosts.crbegin(); it != hosts.crend(); ++it)
        history.add(*it);
    // The numbering must have no gap: the first empty attribute ends the list. With i0 = A and i1
    // = B the result is B, A.
    for (int i = 0;; ++i) {
        const QString host = element.attribute(indexed('i', i));
        if (host.isEmpty())
            break;
        history.add(host);
    }
    hosts = history.list();
}

// The entries were written oldest first; each add puts its entry in front. Only the newest
// entries the history can hold are added, which leaves it as adding them all would.
void readFileHistory(const SettingsElement& element)
{
    const QString dir = element.attribute(QStringLiteral("dir"));
    // Changes the working directory of the whole process, and does so even when there is no file
    // history to fill.
    if (!dir.isEmpty())
        QDir::setCurrent(dir);
    FileHistory* history = TesView::fileHistory;
    if (!history)
        return;
    const auto path = [&element](int i) { return element.attribute(indexed('i', i)); };
    const auto kind = [&element](int i) { return element.attribute(indexed('t', i)).toInt(); };
    int count = 0;
    while (!path(count).isEmpty())
        ++count;
    QList<int> newest;
    QSet<QString> taken;
    // Walks from the newest entry back, so of entries with the same path the newest wins, and
    // refused ones take up no room. With a capacity of 2 and the paths a, b, a, c, it takes index
    // 3, then 2, and stops; prepending leaves 2, 3, so c is added last and ends up in front.
    for (int i = count - 1; i >= 0 && newest.size() < qsizetype(history->capacity()); --i) {
        if (FileHistory::accepts(path(i), kind(i)) && !taken.contains(path(i))) {
            taken.insert(path(i));
            newest.prepend(i);
        }
    }
    for (const int i : std::as_const(newest))
        history->add(path(i), kind(i));
}

// lastServer is set whenever the element is there, even without the attribute; that is how the
// client can tell the element was present.
void readOpc(const SettingsElement& element, OpcSettings& opc)
{
    opc.lastServer = element.attribute(QStringLiteral("lastServer"));
    QMap<int, QString> ports;
    for (int id = 0; id <= 15; ++id) {
        const QString item = element.attribute(opcPortAttributeName(id));
        if (!item.isEmpty())
            ports.insert(id, item);
    }
    // The ports replace the earlier map as a whole, and only when at least one is named.
    if (!ports.isEmpty())
        opc.ports = ports;
}

void readNetworking(const SettingsElement& element, SettingsRecord& record)
{
    const std::optional<int> port = toInt(element.attribute(QStringLiteral("imageport")));
    // A number outside the port range, such as 70000, leaves imagePort unset and is not clamped.
    if (port && *port >= 0 && *port <= 65535)
        record.imagePort = unsigned(*port);
}

// Names are compared with their case, and an element of an unknown name is passed over. For
// nojoystick its mere presence counts, whatever it holds.
void readElement(const SettingsElement& element, SettingsRecord& record)
{
    const QString& name = element.name;
    if (name == QLatin1String("Language"))
        readLanguage(element);
    else if (name == QLatin1String("CanvasSize"))
        readCanvasSize(element);
    else if (name == QLatin1String("MainwindowSettings"))
        readMainwindowSettings(element);
    else if (name == QLatin1String("iphistory"))
        readHosts(element, record.hosts);
    else if (name == QLatin1String("filehistory"))
        readFileHistory(element);
    else if (name == QLatin1String("opc"))
        readOpc(element, record.opc);
    else if (name == QLatin1String("networking"))
        readNetworking(element, record);
    else if (name == QLatin1String("nojoystick"))
        TesView::joystickSupport = false;
}

} // namespace

// Must run before loadSettings and saveSettings, which both use iniFile as it stands.
void setIniFilePath()
{
    iniFile = QDir::homePath() + QStringLiteral("/.tesview.ini");
}

// Resets every option but split, which keeps the value it had before the call.
void setOptionsDefault()
{
    const int split = TesView::options.split;
    TesView::options = ApplicationOptions{};
    TesView::options.split = split;
}

bool loadSettings(SettingsRecord& record)
{
    setOptionsDefault();
    record = SettingsRecord{};
    QString reason;
    const auto read = [&record](const SettingsElement& element) { readElement(element, record); };
    std::optional<SettingsFile::Stamp> stamp;
    const SettingsFile::Status status = SettingsFile::read(iniFile, read, &reason, &stamp);
    // Recorded before the switch, so that saveSettings also learns of a file that was refused or
    // unreadable.
    settingsLastRead = {iniFile, stamp, status};
    switch (status) {
    case SettingsFile::Damaged:
        // What was read counts; the writer keeps the file before it replaces it.
        qWarning("Could not read all of the settings file %s: %s", qPrintable(iniFile), qPrintable(reason));
        break;
    case SettingsFile::NotRegular:
        qWarning("Passed over the settings file %s: %s", qPrintable(iniFile), qPrintable(reason));
        return false;
    case SettingsFile::Unreadable:
        qWarning("Could not read the settings file %s: %s", qPrintable(iniFile), qPrintable(reason));
        return false;
    case SettingsFile::Missing:
    case SettingsFile::Read:
        break;
    }
    // A first run without a file comes here too and counts as success; the two failures above
    // return before the default host is entered.
    if (record.hosts.isEmpty())
        record.hosts.prepend(QString::fromLatin1(DEFAULT_ROBOT_ADDRESS));
    return true;
}
