#include "settings.h"

#include "core/tesview.h"
#include "core/zxml.h"
#include "filehistory.h"
#include "xmldocument.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

QString iniFile;

namespace {

std::optional<int> toInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString attribute(xmlNode* element, const QString& name)
{
    return zxmlGetProperty(element, name);
}

QString indexed(const char* prefix, int index)
{
    return QLatin1String(prefix) + QString::number(index);
}

// A canvas of no height or width is unusable: a size that is missing or no number keeps the
// default, one outside the limits is brought inside them.
int canvasDimension(const QString& text, int fallback)
{
    const std::optional<int> value = toInt(text);
    return value ? std::clamp(*value, CANVAS_MIN_SIZE, CANVAS_MAX_SIZE) : fallback;
}

void readLanguage(xmlNode* element)
{
    if (element->children)
        TesView::currentLanguage = xmlFirstChildText(element);
}

void readCanvasSize(xmlNode* element)
{
    ApplicationOptions& options = TesView::options;
    options.canvasWidth = canvasDimension(attribute(element, QStringLiteral("x")), options.canvasWidth);
    options.canvasHeight = canvasDimension(attribute(element, QStringLiteral("y")), options.canvasHeight);
}

void readMainwindowSettings(xmlNode* element)
{
    ApplicationOptions& options = TesView::options;
    const auto read = [element](const char* name) { return toInt(attribute(element, QLatin1String(name))); };
    // A window of no width or height is no window: such a size keeps the default.
    if (const auto v = read("sizex"); v && *v > 0)
        options.windowWidth = *v;
    if (const auto v = read("sizey"); v && *v > 0)
        options.windowHeight = *v;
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

// The hosts were written last entry first; putting each in front restores the order.
void readHosts(xmlNode* element, QStringList& hosts)
{
    for (int i = 0;; ++i) {
        const QString host = attribute(element, indexed("i", i));
        if (host.isEmpty())
            return;
        hosts.prepend(host);
    }
}

// The entries were written oldest first; each add puts its entry in front.
void readFileHistory(xmlNode* element)
{
    const QString dir = attribute(element, QStringLiteral("dir"));
    if (!dir.isEmpty())
        QDir::setCurrent(dir);
    if (!TesView::fileHistory)
        return;
    for (int i = 0;; ++i) {
        const QString path = attribute(element, indexed("i", i));
        if (path.isEmpty())
            return;
        TesView::fileHistory->add(path, attribute(element, indexed("t", i)).toInt());
    }
}

void readOpc(xmlNode* element, OpcSettings& opc)
{
    opc.lastServer = attribute(element, QStringLiteral("lastServer"));
    QMap<int, QString> ports;
    for (int id = 0; id <= 15; ++id) {
        const QString item = attribute(element, opcPortAttributeName(id));
        if (!item.isEmpty())
            ports.insert(id, item);
    }
    if (!ports.isEmpty())
        opc.ports = ports;
}

void readNetworking(xmlNode* element, SettingsRecord& record)
{
    const std::optional<int> port = toInt(attribute(element, QStringLiteral("imageport")));
    if (port && *port >= 0 && *port <= 65535)
        record.imagePort = unsigned(*port);
}

void readElement(xmlNode* element, SettingsRecord& record)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(element->name));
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

void setIniFilePath()
{
    iniFile = QDir::homePath() + QStringLiteral("/.tesview.ini");
}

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
    if (QFileInfo::exists(iniFile)) {
        const XmlDocument document = XmlDocument::readRecovering(iniFile);
        if (!document.root())
            return false;
        for (xmlNode* child = document.root()->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE)
                readElement(child, record);
        }
    }
    if (record.hosts.isEmpty())
        record.hosts.prepend(QString::fromLatin1(DEFAULT_ROBOT_ADDRESS));
    return true;
}
