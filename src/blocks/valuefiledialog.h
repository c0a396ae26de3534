#pragma once

#include "nodedialog.h"

class QLineEdit;
class QSpinBox;
class QToolButton;
class ValueFileBlock;

// The value writer's or reader's number of channels and its file name, typed or chosen.
class ValueFileDialog : public NodeDialog
{
    Q_OBJECT

public:
    ValueFileDialog(DialogView* view, ValueFileBlock* block);

    // The writer records text files: a chosen name gets ".txt" unless it ends so already.
    static QString writerFileName(const QString& chosen);

    QSpinBox* countBox() const { return m_spinBox; }
    QLineEdit* nameEdit() const { return m_lineEdit; }
    QToolButton* browseButton() const { return m_browseButton; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void valueChanged(int count);
    void on_browseButton_clicked();
    void on_lineEdit_textChanged(const QString& text);

private:
    ValueFileBlock* m_block;
    QSpinBox* m_spinBox = nullptr;
    QLineEdit* m_lineEdit = nullptr;
    QToolButton* m_browseButton = nullptr;
};
