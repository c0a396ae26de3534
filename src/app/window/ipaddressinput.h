#pragma once

#include <QComboBox>
#include <QWidget>

// The editable robot address with its history. Blanks typed into it vanish at once; Return
// connects.
class IpComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit IpComboBox(QWidget* parent);

public slots:
    void hostnameListChanged_Slot(const QStringList& list);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void textChanged_Slot(const QString& text);
};

// "IP address:" and the address entry, disabled while a connection is made or up.
class IpAddressInput : public QWidget
{
    Q_OBJECT

public:
    explicit IpAddressInput(QWidget* parent);
    IpComboBox* comboBox() const { return m_combo; }

public slots:
    void connecting() { m_combo->setEnabled(false); }
    void idle() { m_combo->setEnabled(true); }

private:
    IpComboBox* m_combo;
};
