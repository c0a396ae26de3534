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
    // Shows the address the robot link uses, which the command line or a program may have set.
    void showHostInUse();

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
    // The entry shows the address tried, also after it failed, so Return tries that address again.
    void connecting();
    void idle();

private:
    IpComboBox* m_combo;
};
