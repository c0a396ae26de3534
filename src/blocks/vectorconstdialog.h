#pragma once

#include "nodedialog.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class VectorConst;

// The constant vector's page: the system it is shown in and its two components, applied together
// so the block never holds half an edit.
class VectorConstDialog : public NodeDialog
{
    Q_OBJECT

public:
    VectorConstDialog(DialogView* view, VectorConst* block);

    QComboBox* systemBox() const { return m_system; }
    QLineEdit* input0() const { return m_input0; }
    QLineEdit* input1() const { return m_input1; }
    QLabel* label0() const { return m_label0; }
    QLabel* label1() const { return m_label1; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void applyClicked();
    void cancelClicked();
    void inputChanged();
    void systemActivated(int index);

private:
    QHBoxLayout* row(QWidget* first, QWidget* second);
    void showFields(float value0, float value1);
    void setButtonsEnabled(bool on);
    // The field's number, or the last valid one when the text is none; the field shows it again.
    float readField(QLineEdit* field, float& last);

    VectorConst* m_block;
    QComboBox* m_system = nullptr;
    QLineEdit* m_input0 = nullptr;
    QLineEdit* m_input1 = nullptr;
    QLabel* m_label0 = nullptr;
    QLabel* m_label1 = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_content = nullptr;
    float m_value0 = 0;
    float m_value1 = 0;
};
