#pragma once

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The widgets of a scope channel's settings panel, laid out; the panel gives them their work.
class ChannelParamsBase : public QWidget
{
    Q_OBJECT

public:
    explicit ChannelParamsBase(QWidget* parent);

    QCheckBox* channelVisible;
    QLabel* vpositionTextLabel;
    QPushButton* yplusPb;
    QPushButton* yminusPb;
    QPushButton* plusPb;
    QPushButton* minusPb;
    QLabel* scaleY_Label;
    QPushButton* trigger_pushButton;
    QPushButton* tplusPb;
    QPushButton* tminusPb;

protected:
    virtual void languageChange();

private:
    QPushButton* smallButton(QHBoxLayout* row);
};
