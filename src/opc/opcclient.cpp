/*
 * Provides the single OPC client: one instance between init and deinit, a map from port ids to
 * item names, and an exchange that carries the connection and the values. Connecting, reading and
 * writing are passed on to the exchange, while the client adds the connected and disconnected
 * signals. init must come before singleton and deinit; a call out of that order ends the program
 * through qFatal.
 */
#include "opcclient.h"

#include "opcexchange.h"

#include <QtGlobal>

OPCClient* OPCClient::s_client = nullptr;

namespace {

OPCClient::Configuration molvexPreset()
{
    using P = OPCClient::PortId_t;
    // The box numbers its digital items from 1 and its analog items from 0.
    return {
        {P::DO_Port_0, QStringLiteral("Molvex1.OutputPort1")}, {P::DO_Port_1, QStringLiteral("Molvex1.OutputPort2")},
        {P::DI_Port_0, QStringLiteral("Molvex1.InputPort1")},  {P::DI_Port_1, QStringLiteral("Molvex1.InputPort2")},
        {P::AO_Port_0, QStringLiteral("Molvex1.AnalogOut0")},  {P::AO_Port_1, QStringLiteral("Molvex1.AnalogOut1")},
        {P::AI_Port_0, QStringLiteral("Molvex1.AnalogIn0")},   {P::AI_Port_1, QStringLiteral("Molvex1.AnalogIn1")},
        {P::AI_Port_2, QStringLiteral("Molvex1.AnalogIn2")},   {P::AI_Port_3, QStringLiteral("Molvex1.AnalogIn3")}};
}

// The controller's outputs are the system's inputs: the system writes the "EB" items and reads the
// "AB" items, digital ports on items 0 to 3 and analog ports on items 4 to 7.
OPCClient::Configuration orvanPlcPreset()
{
    OPCClient::Configuration preset;
    for (int n = 0; n < 4; ++n) {
        const auto item = [](const char* kind, int number) {
            return QStringLiteral("OrvanPLC.%1%2").arg(QLatin1String(kind)).arg(number);
        };
        preset.insert(OPCClient::PortId_t(OPCClient::DIGITALOUTPUTBASE + n), item("EB", n));
        preset.insert(OPCClient::PortId_t(OPCClient::DIGITALINPUTBASE + n), item("AB", n));
        // Analog items follow the digital ones: for n = 2 the output gets EB6 and the input AB6.
        preset.insert(OPCClient::PortId_t(OPCClient::ANALOGOUTPUTBASE + n), item("EB", 4 + n));
        preset.insert(OPCClient::PortId_t(OPCClient::ANALOGINPUTBASE + n), item("AB", 4 + n));
    }
    return preset;
}

} // namespace

OPCClient::OPCClient() : m_configuration(molvexPreset()), m_exchange(std::make_unique<OpcExchange>()) {}

// Defined here, where OpcExchange is a complete type, as the unique_ptr needs that to delete it.
OPCClient::~OPCClient() = default;

void OPCClient::init()
{
    if (s_client)
        qFatal("OPCClient::init: the client exists already");
    s_client = new OPCClient;
}

OPCClient& OPCClient::singleton()
{
    if (!s_client)
        qFatal("OPCClient::singleton: no client");
    return *s_client;
}

void OPCClient::deinit()
{
    if (!s_client)
        qFatal("OPCClient::deinit: no client");
    delete s_client;
    // Back to null, so init can run again and a later singleton call stops instead of returning a
    // deleted client.
    s_client = nullptr;
}

QString OPCClient::portIdFriendlyName(int id)
{
    static const char* const kinds[] = {"DO", "DI", "AO", "AI"};
    if (id < 0 || id >= PORTCOUNT)
        return QStringLiteral("Unknown_Port");
    // Ids come in groups of four per kind: id 6 gives 6 / 4 = 1, "DI", and 6 % 4 = 2, hence
    // "DI_Port_2".
    return QStringLiteral("%1_Port_%2").arg(QLatin1String(kinds[id / 4])).arg(id % 4);
}

// Compares against each generated name, so it stays the inverse of portIdFriendlyName; case
// matters, and an unknown name gives -1.
int OPCClient::friendlyNameToPortId(const QString& name)
{
    for (int id = 0; id < PORTCOUNT; ++id) {
        if (portIdFriendlyName(id) == name)
            return id;
    }
    return -1;
}

void OPCClient::setConfiguration(const Configuration& configuration)
{
    m_configuration = configuration;
}

OPCClient::Configuration OPCClient::configuration(int selector) const
{
    switch (selector) {
    case MolvexPreset:
        return molvexPreset();
    case Template:
        return {{DO_Port_0, QStringLiteral(".out")}, {DI_Port_0, QStringLiteral(".in")}};
    case OrvanPLCPreset:
        return orvanPlcPreset();
    default:
        // Any other selector gives the configuration last set, or the preset from construction.
        return m_configuration;
    }
}

QStringList OPCClient::scanForServers() const
{
    return m_exchange->scanForServers();
}

bool OPCClient::establishConnection(const QString& server)
{
    // Checked before closing, so an empty name leaves an existing connection alone.
    if (server.isEmpty())
        return false;
    // Closed before the attempt: if connecting then fails, the old connection is gone and
    // listeners have heard disconnected without a new connected.
    closeConnection();
    if (!m_exchange->connectTo(server))
        return false;
    emit connected(server);
    return true;
}

void OPCClient::closeConnection()
{
    // Keeps disconnected to connections that were open; a repeated call does nothing.
    if (!m_exchange->isConnected())
        return;
    m_exchange->close();
    emit disconnected();
}

bool OPCClient::isConnected() const
{
    return m_exchange->isConnected();
}

QString OPCClient::server() const
{
    return m_exchange->server();
}

int OPCClient::value(PortId_t id) const
{
    return m_exchange->value(id);
}

bool OPCClient::setValue(PortId_t id, int value)
{
    return m_exchange->setValue(id, value);
}

void OPCClient::setExchange(std::unique_ptr<OpcExchange> exchange)
{
    // The old exchange is closed while still in place, so listeners hear disconnected before it is
    // destroyed.
    closeConnection();
    // Null is replaced by a new OpcExchange, because the other methods use m_exchange without a
    // check.
    m_exchange = exchange ? std::move(exchange) : std::make_unique<OpcExchange>();
}
