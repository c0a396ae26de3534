/*
 * Declares a dialog page whose check boxes each edit one flag of a counter through a slot of their
 * own.
 */
#pragma once

#include "nodedialog.h"

class Counter;
class QCheckBox;

// The counter's settings: which edges count and whether a program start clears the count.
class CounterDialog : public NodeDialog
{
    Q_OBJECT

public:
    CounterDialog(DialogView* view, Counter* block);

    // The three accessors return null until createCustomWidget() has built the page.
    QCheckBox* risingEdgeBox() const { return m_countOnRisingEdge; }
    QCheckBox* fallingEdgeBox() const { return m_countOnFallingEdge; }
    QCheckBox* resetOnStartBox() const { return m_resetOnStart; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void resetOnStartToggled(bool on);
    void countOnRisingEdgeToggled(bool on);
    void countOnFallingEdgeToggled(bool on);

private:
    // The toggle slots use it without a check, so the block must outlive the page.
    Counter* m_block;
    QCheckBox* m_resetOnStart = nullptr;
    QCheckBox* m_countOnRisingEdge = nullptr;
    QCheckBox* m_countOnFallingEdge = nullptr;
};
