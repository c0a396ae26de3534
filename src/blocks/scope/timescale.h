#pragma once

#include "timescalebase.h"

class Scope;

// The scope's time base, stepped along its ladder ("+" means more per division), and the button
// that copies the plot.
class TimeScale : public TimeScaleBase
{
    Q_OBJECT

public:
    TimeScale(QWidget* parent, Scope* scope);

signals:
    void copy();

public slots:
    void on_timescale_changed();

private slots:
    void plus_clicked_Slot();
    void minus_clicked_Slot();

private:
    Scope* m_scope;
};
