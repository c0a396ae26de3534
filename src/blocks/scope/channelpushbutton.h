#pragma once

#include <QPushButton>

// A button of the scope dialog's row that says which channel it belongs to when clicked.
class ChannelPushButton : public QPushButton
{
    Q_OBJECT

public:
    ChannelPushButton(QWidget* parent, unsigned channel);

signals:
    void clicked(unsigned channel);

private:
    unsigned m_channel;
};
