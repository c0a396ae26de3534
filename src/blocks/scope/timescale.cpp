/*
 * Shows the scope's time base and passes clicks on the step buttons to the scope. A click leaves
 * the label alone; it changes when on_timescale_changed() runs.
 */
#include "timescale.h"

#include "scope.h"

#include <QLabel>
#include <QPushButton>

TimeScale::TimeScale(QWidget* parent, Scope* scope) : TimeScaleBase(parent), m_scope(scope)
{
    // The base class creates the label without text, so it is filled here.
    on_timescale_changed();
    connect(plusPb, &QPushButton::clicked, this, &TimeScale::plus_clicked_Slot);
    connect(minusPb, &QPushButton::clicked, this, &TimeScale::minus_clicked_Slot);
    connect(copyPb, &QPushButton::clicked, this, &TimeScale::copy);
}

void TimeScale::on_timescale_changed()
{
    timescale_Label->setText(m_scope->timeScaleString() + QStringLiteral(" / XDiv"));
}

void TimeScale::plus_clicked_Slot()
{
    m_scope->decreaseTimeScale();
}

void TimeScale::minus_clicked_Slot()
{
    m_scope->increaseTimeScale();
}
