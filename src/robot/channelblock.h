#pragma once

#include "nodes/statenode.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>

// A block bound to one numbered input or output of the robot. The channel index counts from 1
// (0: none chosen); index k means the robot's channel k - 1, whose number the block's picture
// shows. The index is saved under the block's parameter key.
//
// Its dialog lists " --- " and the channels; choosing one sets the index.
class ChannelBlock : public StateNode
{
    Q_OBJECT

public:
    // Read by the program thread without a lock: one word, written by the GUI thread only.
    unsigned channel() const { return m_channel.load(std::memory_order_relaxed); }

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;
    // The dialog's list, " --- " first, counted when its page is built.
    virtual QStringList listChoices() const = 0;
    // GUI thread. Stores any index, also one beyond the robot's channels (from a file): the
    // robot library ignores channels it does not have.
    void setChannel(unsigned k);

protected:
    struct Pictures
    {
        QString plain; // shown while no channel is chosen
        QString blank; // the channel number is drawn into it
    };

    ChannelBlock(State* program, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d, QString paramKey,
                 Pictures pictures);

    // The robot library's name of channel k - 1 ("DO3" for prefix "DO" and k 4).
    static QByteArray channelName(const char* prefix, unsigned k);
    // " --- " and one list text per channel, numbered from 0 ("DO 0" ...).
    static QStringList choices(const QString& pattern, unsigned count);

private:
    const QString m_paramKey;
    const Pictures m_pictures;
    std::atomic<unsigned> m_channel{0};
};
