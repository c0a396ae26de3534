#pragma once

#include <QDialog>

class QTextEdit;

// Shows a program's description and lets the user change a copy of it.
class PropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    PropertiesDialog(const QString& caption, const QString& text);
    QString text() const;
    // Shows the text greyed and unchangeable, for a program loaded in kiosk mode; it can still be
    // scrolled, selected and copied.
    void setReadOnly(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextEdit* m_editor;
};
