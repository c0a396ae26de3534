#include "const.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"
#include "sheet/state.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QObject>

Const::Const(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotOutput(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      _state(program)
{
    tellConstView("add");
}

Const::~Const()
{
    tellConstView("remove");
}

NodeDescriptor Const::descriptor()
{
    static const NodeDescriptor type =
        //: Konstante
        BlockType(6, QObject::tr("Constant"))
            .subType(QObject::tr("Constant"), QStringLiteral("const.png"))
            .output(QObject::tr("Output"))
            .registerFactory(Const_create);
    return type;
}

StateNode* Const_create(State* program, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id)
{
    return new Const(program, canvas, d.getSubType(), id);
}

// The constants table belongs to the editor; it is reached through its slots add, remove,
// update and setAttention, each taking the block. Without a table there is nothing to tell.
void Const::tellConstView(const char* method)
{
    QWidget* table = _state ? _state->constView() : nullptr;
    if (table)
        QMetaObject::invokeMethod(table, method, Qt::DirectConnection, Q_ARG(Const*, this));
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
        _value = ok ? value : 0.0f;
        _row = rowOk ? row : 0;
    }
    write();
}

QMap<QString, QString> Const::saveParams()
{
    QMap<QString, QString> params;
    params[QStringLiteral("value")] = QString::number(double(value()), 'g', 6);
    params[QStringLiteral("row")] = QString::number(_row, 10);
    return params;
}

void Const::showDialog(DialogHost*, bool restore)
{
    if (!restore)
        tellConstView("setAttention");
}

void Const::updateView()
{
    tellConstView("update");
}

void Const::customStart()
{
    customWrite();
}

void Const::customWrite()
{
    QMutexLocker locker(&_mutex);
    m_slotOutput->setValue(_value);
}
