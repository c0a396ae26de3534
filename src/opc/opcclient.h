#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class OpcExchange;

// The link to an OPC server that serves the ports of an external input/output box: 16 ports
// (four each of digital outputs, digital inputs, analog outputs, analog inputs), the configuration
// naming the OPC item behind each port, and the last chosen server. One instance lives from
// init() to deinit(), that is for the whole run.
//
// Configuration and server name belong to the GUI thread; value and setValue are called by the
// program thread and touch nothing but the exchange.
class OPCClient : public QObject
{
    Q_OBJECT

public:
    enum PortId_t {
        DO_Port_0 = 0,
        DO_Port_1,
        DO_Port_2,
        DO_Port_3,
        DI_Port_0,
        DI_Port_1,
        DI_Port_2,
        DI_Port_3,
        AO_Port_0,
        AO_Port_1,
        AO_Port_2,
        AO_Port_3,
        AI_Port_0,
        AI_Port_1,
        AI_Port_2,
        AI_Port_3,
    };
    static constexpr int PORTCOUNT = 16;
    // The longest item id or server name taken, in characters: what a line edit takes, and what
    // the settings file keeps.
    static constexpr int MAXITEM = 32767;
    // Where the ids of each kind begin: port n of a kind is id base + n.
    static constexpr int DIGITALOUTPUTBASE = 0, DIGITALINPUTBASE = 4, ANALOGOUTPUTBASE = 8, ANALOGINPUTBASE = 12;

    enum Config_t { MolvexPreset = 0, Template = 1, OrvanPLCPreset = 2, Current = 3 };

    // Port id to OPC item id, by ascending id. A port without an entry is not configured.
    using Configuration = QMap<PortId_t, QString>;

    // The instance's life; a second init(), or singleton() and deinit() without one, end the
    // program: the start-up order rules them out.
    static void init();
    static OPCClient& singleton();
    // The instance, or null outside init() and deinit() (tests that run blocks without one).
    static OPCClient* instance() { return s_client; }
    static void deinit();

    // The port's name in the settings file, the options page and configuration files;
    // "Unknown_Port" for an id outside 0 to 15.
    static QString portIdFriendlyName(int id);
    // The id whose friendly name is exactly the text; -1 when none is.
    static int friendlyNameToPortId(const QString& name);

    void setConfiguration(const Configuration& configuration);
    // A fresh preset for 0 to 2, a copy of the current configuration for any other selector.
    Configuration configuration(int selector) const;
    void setLastServer(const QString& server) { m_lastServer = server; }
    QString lastServer() const { return m_lastServer; }

    QStringList scanForServers() const;
    // False when no connection was made; an empty name changes nothing.
    bool establishConnection(const QString& server);
    void closeConnection();
    bool isConnected() const;
    QString server() const;

    // The port's raw value: the states of 8 lines as bits 0 to 7 (digital) or a raw integer.
    int value(PortId_t id) const;
    bool setValue(PortId_t id, int value);

    // Replaces the data exchange (the platform's is empty); null brings the platform's back.
    // GUI thread, while no program runs.
    void setExchange(std::unique_ptr<OpcExchange> exchange);

signals:
    void connected(const QString& server);
    void disconnected();

private:
    OPCClient();
    ~OPCClient() override;

    Configuration m_configuration;
    QString m_lastServer;
    std::unique_ptr<OpcExchange> m_exchange;

    static OPCClient* s_client;
};
