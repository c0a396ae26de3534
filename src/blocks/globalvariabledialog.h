#pragma once

#include "nodedialog.h"

class GlobalVariable;
class QComboBox;

// The table entry of a Global In or Global Out block.
class GlobalVariableDialog : public NodeDialog
{
    Q_OBJECT

public:
    GlobalVariableDialog(DialogView* view, GlobalVariable* block);

    QComboBox* entryBox() const { return m_comboBox; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void diChanged_Slot(int entry);

private:
    GlobalVariable* m_block;
    QComboBox* m_comboBox = nullptr;
};
