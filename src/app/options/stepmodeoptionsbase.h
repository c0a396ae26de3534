#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;

// The form of the step-mode page: "use settings as default" and the choice of "Stable" or "Fast".
class StepmodeOptionsBase : public QWidget
{
    Q_OBJECT

public:
    explicit StepmodeOptionsBase(QWidget* parent);

protected:
    virtual void languageChange();

    QCheckBox* useAsDefaultCb;
    QGroupBox* stepmodeGroup;
    QButtonGroup* stepmodeButtons;
    QRadioButton* parallelRb;
    QRadioButton* sequentiellRb;
};
