/*
 * Keeps the channel number shared by blocks that work on one numbered robot channel, with its
 * picture, its list entries and its saved form. Channel 0 means none; channel k stands for the
 * robot's number k - 1, which is what pictures and names show.
 */
#include "channelblock.h"

#include "numberedpicture.h"

#include <utility>

ChannelBlock::ChannelBlock(State* program, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d,
                           QString paramKey, Pictures pictures)
    : StateNode(program, canvas, id, d), m_paramKey(std::move(paramKey)), m_pictures(std::move(pictures))
{}

void ChannelBlock::setChannel(unsigned k)
{
    // No other data is published along with the number, so relaxed order is enough.
    m_channel.store(k, std::memory_order_relaxed);
    if (k == 0)
        Node::setPixmap(m_pictures.plain, true);
    else
        Node::setPixmap(numberedPicture(m_pictures.blank, k - 1, Qt::AlignHCenter | Qt::AlignBottom, 9));
}

QByteArray ChannelBlock::channelName(const char* prefix, unsigned k)
{
    // k must be at least 1, since 0 would wrap around; with prefix "AN", channel 1 gives "AN0".
    return QByteArray(prefix) + QByteArray::number(k - 1);
}

QStringList ChannelBlock::choices(const QString& pattern, unsigned count)
{
    // This first entry makes a list index equal to the channel number: index 1 is the entry
    // numbered 0.
    QStringList list{QStringLiteral(" --- ")};
    for (unsigned i = 0; i < count; ++i)
        list << pattern.arg(i);
    return list;
}

void ChannelBlock::setParams(QMap<QString, QString> params)
{
    bool ok = false;
    const unsigned k = params.value(m_paramKey).toUInt(&ok, 10);
    // A missing or unreadable number leaves channel and picture as they are.
    if (ok)
        setChannel(k);
}

QMap<QString, QString> ChannelBlock::saveParams()
{
    QMap<QString, QString> params;
    params[m_paramKey] = QString::number(channel());
    return params;
}
