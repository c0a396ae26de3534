/*
 * Keeps a block's port number, its picture and its saved parameter in step. Construction and
 * loading both go through setPort, so the number drawn follows the number stored.
 */
#include "opcblock.h"

#include "numberedpicture.h"

#include <utility>

namespace {

const QString portKey = QStringLiteral("port");
constexpr unsigned CHOICES = 4;

} // namespace

OpcBlock::OpcBlock(State* program, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d, Kind kind)
    : StateNode(program, canvas, id, d), m_kind(std::move(kind))
{
    // Needs m_kind, already set by the initialiser list, for the blank picture.
    setPort(0);
}

void OpcBlock::setPort(unsigned n)
{
    // Relaxed order is enough: no other data is published along with the number.
    m_port.store(n, std::memory_order_relaxed);
    Node::setPixmap(numberedPicture(m_kind.blankPicture, n, Qt::AlignRight | Qt::AlignBottom, 9));
}

QStringList OpcBlock::portChoices() const
{
    QStringList list;
    // Entry i names port i, so a list index is also a port number.
    for (unsigned i = 0; i < CHOICES; ++i)
        list << m_kind.choicePattern.arg(i);
    return list;
}

// A missing "port", or one that is no unsigned number, keeps the port.
void OpcBlock::setParams(QMap<QString, QString> params)
{
    bool ok = false;
    const unsigned n = params.value(portKey).toUInt(&ok, 10);
    if (ok)
        setPort(n);
}

QMap<QString, QString> OpcBlock::saveParams()
{
    return {{portKey, QString::number(port())}};
}
