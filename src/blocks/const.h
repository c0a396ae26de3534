#pragma once

#include "nodes/statenode.h"
#include "sheet/consttable.h"

#include <QMap>
#include <QMutex>
#include <QString>

class ValueSlot;

// Puts one number entered by the user on its output (main type 6). Edited in the program's
// constants table, not in a dialog; a new value reaches the output at once while the program runs.
class Const : public StateNode, public ConstantBlock
{
    Q_OBJECT

public:
    Const(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);
    ~Const() override;

    static NodeDescriptor descriptor();

    StateNode* block() override { return this; }
    float value() const override;
    // GUI thread: stores the value and publishes it when the block runs.
    void setValue(float value) override;
    // Refreshes the block's row in the constants table; called after loading.
    void updateView() override;
    int row() const { return _row; }

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;
    // Opens nothing: asks the constants table to show the block's row (restore does nothing).
    void showDialog(DialogHost* view, bool restore) override;

protected:
    void customStart() override;
    void customWrite() override;

private:
    ConstTable* table() const;

    ValueSlot* const m_slotOutput;
    float _value = 0;
    int _row = 0;
    // Serialises the output writes of the GUI and program threads and guards _value.
    mutable QMutex _mutex;
    State* _state;
};
