#pragma once

#include <QString>
#include <QStringList>

// The data exchange with OPC servers behind the OPC client. This class is the platform's exchange,
// which is empty: no server is found or reached, every port reads 0 and every write is dropped. A
// real exchange (or a test's recording one) overrides these; value and setValue are called from
// the program thread while programs run, the rest from the GUI thread.
class OpcExchange
{
public:
    virtual ~OpcExchange() = default;

    virtual QStringList scanForServers() const { return {}; }
    // True when the server is now connected.
    virtual bool connectTo(const QString& server)
    {
        Q_UNUSED(server);
        return false;
    }
    virtual void close() {}
    virtual bool isConnected() const { return false; }
    // The server connected now; the null string while none is.
    virtual QString server() const { return QString(); }
    virtual int value(int portId) const
    {
        Q_UNUSED(portId);
        return 0;
    }
    // False when the value did not reach the port.
    virtual bool setValue(int portId, int value)
    {
        Q_UNUSED(portId);
        Q_UNUSED(value);
        return false;
    }
};
