#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The form of the workspace page: "use settings as default", the canvas width and height, and "Fit".
class WorkspaceSizeOptionsBase : public QWidget
{
    Q_OBJECT

public:
    explicit WorkspaceSizeOptionsBase(QWidget* parent);

protected slots:
    virtual void fitClicked() {}

protected:
    virtual void languageChange();

    QCheckBox* useAsDefaultCb;
    QGroupBox* changeSizeGb;
    QLabel* sizexLabel;
    QSpinBox* sizexInput;
    QLabel* sizeyLabel;
    QSpinBox* sizeyInput;
    QPushButton* fitPb;
};
