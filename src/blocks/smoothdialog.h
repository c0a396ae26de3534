#pragma once

#include "nodedialog.h"

class QSpinBox;
class Smooth;

// The smoothing block's depth, changed while the program may run.
class SmoothDialog : public NodeDialog
{
    Q_OBJECT

public:
    SmoothDialog(DialogView* view, Smooth* block);

    QSpinBox* depthBox() const { return m_spinBox; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void valueChanged(int depth);

private:
    Smooth* m_block;
    QSpinBox* m_spinBox = nullptr;
};
