/*
 * Finds a widget's place by asking the accessibility bus over D-Bus. The constructor uses the
 * desktop's session bus only to turn accessibility on and to learn the address of that second bus,
 * then keeps a connection to the second bus alone. place() walks the tree of accessible objects
 * from the registry down, with blocking calls made through the helpers below, and waitForPlace()
 * repeats the walk until something is found. A place can be looked up only once the constructor
 * has set `ready`.
 */
#include "screenreader.h"

#include "xdesktop.h"

#include "support/waitfor.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>

#include <functional>

namespace {

// The accessibility bus's names, as at-spi2-core defines them.
const QString REGISTRY = QStringLiteral("org.a11y.atspi.Registry");
const QString ROOT = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString ACCESSIBLE = QStringLiteral("org.a11y.atspi.Accessible");
const QString COMPONENT = QStringLiteral("org.a11y.atspi.Component");
const QString PROPERTIES = QStringLiteral("org.freedesktop.DBus.Properties");
// A bit number, not a mask: showing() shifts 1 by it.
constexpr uint SHOWING = 25;    // the state of an object shown on the screen
// Kept as uint because the QVariant made from it decides the D-Bus type sent, and GetExtents takes
// an unsigned number.
constexpr uint ONTHESCREEN = 0; // extents on the screen, not in the window

// An object is named by both parts: the registry's children live on other connections of the bus,
// so a path alone would not find them.
struct Node
{
    QString service;
    QString path;
};

// Blocks until the answer or the bus's time limit. A failure comes back as a message of type
// ErrorMessage, so callers that unpack a structure check the type first.
QDBusMessage ask(const QDBusConnection& bus, const Node& node, const QString& interface, const QString& method,
                 const QVariantList& args = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    call.setArguments(args);
    return bus.call(call);
}

QDBusArgument firstArgument(const QDBusMessage& reply)
{
    return reply.arguments().value(0).value<QDBusArgument>();
}

QList<Node> children(const QDBusConnection& bus, const Node& node)
{
    QList<Node> found;
    const QDBusMessage reply = ask(bus, node, ACCESSIBLE, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return found;
    // The const matters: on a const QDBusArgument beginStructure() reads, while on a non-const one
    // it is the call that writes.
    const QDBusArgument list = firstArgument(reply);
    list.beginArray();
    while (!list.atEnd()) {
        Node child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        found.append(child);
    }
    list.endArray();
    return found;
}

bool showing(const QDBusConnection& bus, const Node& node)
{
    const QDBusMessage reply = ask(bus, node, ACCESSIBLE, QStringLiteral("GetState"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return false;
    // The states come as a set of bits in 32-bit words. Bit 25 lies in the first word, so only
    // that one is tested, against 1u << 25.
    const QList<uint> states = qdbus_cast<QList<uint>>(firstArgument(reply));
    return !states.isEmpty() && (states.first() & (1u << SHOWING)) != 0;
}

// Properties.Get wraps its value in a variant, while GetRoleName and GetAddress return a plain
// string; both forms are unwrapped here.
QString text(const QDBusMessage& reply)
{
    const QVariant value = reply.arguments().value(0);
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant().toString() : value.toString();
}

QRect extents(const QDBusConnection& bus, const Node& node)
{
    const QDBusMessage reply = ask(bus, node, COMPONENT, QStringLiteral("GetExtents"), {ONTHESCREEN});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    int x = 0, y = 0, width = 0, height = 0;
    const QDBusArgument box = firstArgument(reply);
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return {x, y, width, height};
}

} // namespace

// The object's address in the name keeps two readers alive in one process from sharing a
// connection. Any early return leaves `ready` false.
ScreenReader::ScreenReader(const Desktop& desktop)
    : m_name(QStringLiteral("screenreader-%1").arg(quintptr(this))), m_bus(QString())
{
    const QString session = desktop.env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (session.isEmpty())
        return;
    const QString sessionName = m_name + QStringLiteral("-session");
    QString address;
    {
        // This handle has to go out of scope before disconnectFromBus() below, since Qt closes a
        // connection only when its last QDBusConnection is gone.
        const QDBusConnection bus = QDBusConnection::connectToBus(session, sessionName);
        const Node a11y{QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus")};
        // The session bus starts the accessibility bus when it is first asked for it.
        const QDBusMessage enabled = ask(
            bus, a11y, PROPERTIES, QStringLiteral("Set"),
            {QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"), QVariant::fromValue(QDBusVariant(true))});
        // Only an unknown service counts as something not installed. Other errors leave `missing`
        // empty and the address empty too, so a test can tell the two cases apart.
        if (enabled.type() == QDBusMessage::ErrorMessage
            && enabled.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
            missing = QStringLiteral("at-spi2-core");
        else if (enabled.type() == QDBusMessage::ReplyMessage)
            address = text(ask(bus, a11y, QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    }
    QDBusConnection::disconnectFromBus(sessionName);
    if (address.isEmpty())
        return;
    m_bus = QDBusConnection::connectToBus(address, m_name);
    ready = m_bus.isConnected();
}

ScreenReader::~ScreenReader()
{
    // Drops the member's own hold on the connection first; otherwise disconnectFromBus() would
    // remove the name but leave the connection open.
    m_bus = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(m_name);
}

// Searches depth first and returns the first match that has an area. A match with empty extents
// ends the search of its own branch only, and its siblings are still tried.
QRect ScreenReader::place(const QString& role, const QString& name) const
{
    // Only what is shown is looked into: a hidden page's buttons are no place to click.
    const std::function<QRect(const Node&)> search = [&](const Node& node) -> QRect {
        if (!showing(m_bus, node))
            return {};
        // The role is compared first, so the second call, for the name, is made only for objects
        // of the right role.
        if (text(ask(m_bus, node, ACCESSIBLE, QStringLiteral("GetRoleName"))) == role
            && text(ask(m_bus, node, PROPERTIES, QStringLiteral("Get"), {ACCESSIBLE, QStringLiteral("Name")})) == name)
            return extents(m_bus, node);
        for (const Node& child : children(m_bus, node)) {
            if (const QRect found = search(child); !found.isEmpty())
                return found;
        }
        return {};
    };
    // The registry's children are the applications, theirs the windows.
    for (const Node& application : children(m_bus, {REGISTRY, ROOT})) {
        // The application objects themselves are not tested for being shown; the test starts at
        // their windows.
        for (const Node& window : children(m_bus, application)) {
            if (const QRect found = search(window); !found.isEmpty())
                return found;
        }
    }
    return {};
}

QRect ScreenReader::waitForPlace(const QString& role, const QString& name) const
{
    QRect found;
    (void)TestWait::waitFor([&] { return !(found = place(role, name)).isEmpty(); }, TestWait::windowPatience);
    // Holds the result of the last search, so it is still empty when the time ran out.
    return found;
}
