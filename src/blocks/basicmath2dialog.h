#pragma once

#include "nodedialog.h"

class BasicMath2;
class QSpinBox;

// The dialog of the many-input arithmetic block: the number of inputs above the common pages.
class BasicMath2Dialog : public NodeDialog
{
    Q_OBJECT

public:
    BasicMath2Dialog(DialogView* view, BasicMath2* block);

    QSpinBox* inputCount() const { return m_spinBox; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void valueChanged(int n);

private:
    BasicMath2* m_block;
    QSpinBox* m_spinBox = nullptr;
};
