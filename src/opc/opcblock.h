#pragma once

#include "opcclient.h"

#include "nodes/statenode.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>

// A block bound to one port of the OPC client: port n of the block's kind (0 to 3) is the client's
// port id base + n. The port number is drawn at the bottom right of the block's picture, chosen in
// the dialog and saved under "port". The block reaches the port once per cycle, connected or not.
class OpcBlock : public StateNode
{
    Q_OBJECT

public:
    // Read by the program thread without a lock: one word, written by the GUI thread only.
    unsigned port() const { return m_port.load(std::memory_order_relaxed); }
    // GUI thread. Any number is kept, also one above 3 from a file: the block then addresses
    // base + n, which the client answers like any other port.
    void setPort(unsigned n);
    OPCClient::PortId_t portId() const { return OPCClient::PortId_t(m_kind.idBase + port()); }
    // The dialog's list: one entry per port of the kind.
    QStringList portChoices() const;

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    struct Kind
    {
        unsigned idBase;
        QString blankPicture;
        // The list entry of port %1, translated.
        QString choicePattern;
    };

    OpcBlock(State* program, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d, Kind kind);

    // The port's raw value: a bit mask or an analog number. Program thread only.
    int m_value = 0;

private:
    const Kind m_kind;
    std::atomic<unsigned> m_port{0};
};
