#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;

// The form of the joystick page: a "Scan" button over the list of joysticks.
class JoystickOptionsBase : public QWidget
{
    Q_OBJECT

public:
    explicit JoystickOptionsBase(QWidget* parent);

protected:
    virtual void languageChange();

    QPushButton* scanPb;
    QListWidget* list;
};
