#pragma once

#include "nodedialog.h"

#include <array>

class QLineEdit;
class QPushButton;
class QSpinBox;
class TransferFunction;
class TransferFunctionDialogDraw;

// The transfer function's editor: the drawing of its characteristic, a row with the selected
// point's number and coordinates, and a row with the value range. Every change of points goes
// through the block's locked operations, so the program may run meanwhile.
class TransferFunctionDialog : public NodeDialog
{
    Q_OBJECT

public:
    TransferFunctionDialog(DialogView* view, TransferFunction* block);

    // Shows the range the block holds in the boxes and leaves their Apply disabled.
    void setRange();
    // The point row follows the drawing's selection (an index; -1 leaves the row as it is).
    void updateControls(int selection);

    TransferFunctionDialogDraw* drawing() const { return m_draw; }
    QSpinBox* selector() const { return m_selector; }
    QLineEdit* xEdit() const { return m_xEdit; }
    QLineEdit* yEdit() const { return m_yEdit; }
    QPushButton* applyButton() const { return m_applyButton; }
    QPushButton* applyRangeButton() const { return m_applyRangeButton; }
    QSpinBox* rangeBox(int i) const { return m_rangeBoxes.at(size_t(i)); }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void applyClicked();
    void applyRangeClicked();
    void selectorValueChanged(int n);
    void rangeValueChanged(int);
    void editTextChanged(const QString&);

private:
    QLayout* pointRow(QWidget* parent);
    QLayout* rangeRow(QWidget* parent);
    // Shows point index's coordinates without counting that as an edit.
    void showPoint(int index);

    TransferFunction* m_block;
    TransferFunctionDialogDraw* m_draw = nullptr;
    QSpinBox* m_selector = nullptr;
    QLineEdit* m_xEdit = nullptr;
    QLineEdit* m_yEdit = nullptr;
    QPushButton* m_applyButton = nullptr;
    QPushButton* m_applyRangeButton = nullptr;
    std::array<QSpinBox*, 4> m_rangeBoxes{};
};
