#pragma once

#include "nodes/statenode.h"

#include <QMap>
#include <QMutex>
#include <QString>

class ValueSlot;

// Puts one number entered by the user on its output (main type 6). Edited in the program's
// constants table, not in a dialog; a new value reaches the output at once while the program runs.
class Const : public StateNode
{
    Q_OBJECT

public:
    Const(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);
    ~Const() override;

    static NodeDescriptor descriptor();

    float value() const;
    // GUI thread: stores the value and publishes it when the block runs.
    void setValue(float value);
    int row() const { return _row; }

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;
    // Opens nothing: asks the constants table to show the block's row (restore does nothing).
    void showDialog(DialogHost* view, bool restore) override;

public slots:
    // Refreshes the block's row in the constants table; called by name after loading.
    void updateView();

protected:
    void customStart() override;
    void customWrite() override;

private:
    void tellConstView(const char* method);

    ValueSlot* const m_slotOutput;
    float _value = 0;
    int _row = 0;
    // Serialises the output writes of the GUI and program threads and guards _value.
    mutable QMutex _mutex;
    State* _state;
};

StateNode* Const_create(State* program, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id);
