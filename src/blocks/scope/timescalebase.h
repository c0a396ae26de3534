#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The widgets of the scope's time-base panel, laid out; the panel gives them their work.
class TimeScaleBase : public QWidget
{
    Q_OBJECT

public:
    explicit TimeScaleBase(QWidget* parent);

    QPushButton* plusPb;
    QPushButton* minusPb;
    QLabel* timescale_Label;
    QPushButton* copyPb;

protected:
    virtual void languageChange();
};
