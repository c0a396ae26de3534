/*
 * Holds one number, publishes it on the output slot and tells the constants table, where there is
 * one, when the block appears, changes or goes. New values are stored under _mutex and then sent
 * with write(), which leads to customWrite(), where the number is copied to the slot. A program
 * start takes the same last step directly.
 */
#include "const.h"

#include "blocktype.h"
#include "nodes/maintypes.h"
#include "nodes/slots/valueslot.h"
#include "sheet/state.h"

#include <QMutexLocker>
#include <QObject>

Const::Const(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotOutput(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      _state(program)
{
    if (ConstTable* t = table())
        t->add(this);
}

// Takes back the add() of the constructor, so that the table does not go on listing a destroyed
// block.
Const::~Const()
{
    if (ConstTable* t = table())
        t->remove(this);
}

NodeDescriptor Const::descriptor()
{
    static const NodeDescriptor type =
        //: Konstante
        BlockType(MainType::Constant, QObject::tr("Constant"))
            .subType(QObject::tr("Constant"), QStringLiteral("const.png"))
            .output(QObject::tr("Output"))
            .build();
    return type;
}

// Without a view (a program loaded for a run only, tests) there is no table to tell.
ConstTable* Const::table() const
{
    return _state ? _state->constView() : nullptr;
}

float Const::value() const
{
    QMutexLocker locker(&_mutex);
    return _value;
}

void Const::setValue(float value)
{
    {
        QMutexLocker locker(&_mutex);
        _value = value;
    }
    // Not under _mutex: write() takes it again in customWrite and the mutex is not recursive.
    write();
}

void Const::setParams(QMap<QString, QString> params)
{
    bool ok = false;
    const float value = params[QStringLiteral("value")].toFloat(&ok);
    bool rowOk = false;
    const int row = params[QStringLiteral("row")].toInt(&rowOk, 10);
    {
        QMutexLocker locker(&_mutex);
        // A missing or unreadable text gives 0 rather than keeping the old number: "abc" is loaded
        // as 0.
        _value = ok ? value : 0.0f;
        _row = rowOk ? row : 0;
    }
    write();
}

QMap<QString, QString> Const::saveParams()
{
    QMap<QString, QString> params;
    // Six significant digits are kept: 1234.567 is saved as 1234.57.
    params[QStringLiteral("value")] = QString::number(double(value()), 'g', 6);
    params[QStringLiteral("row")] = QString::number(_row, 10);
    return params;
}

void Const::showDialog(DialogHost*, bool restore)
{
    if (ConstTable* t = table(); t && !restore)
        t->setAttention(this);
}

void Const::updateView()
{
    if (ConstTable* t = table())
        t->update(this);
}

void Const::customStart()
{
    customWrite();
}

void Const::customWrite()
{
    // The lock covers the slot write too. Otherwise one thread could read the old number, be
    // overtaken by another that publishes a new one, and then put the old one back on the output.
    QMutexLocker locker(&_mutex);
    m_slotOutput->setValue(_value);
}
