#pragma once

#include "optionsdialog.h"

#include <QWidget>

class QSpinBox;

// The networking page: the port on which camera images arrive, changed at once; it cannot be
// changed while the robot is connected, since the link has bound it.
class NetworkingOptions : public QWidget, public OptionsDialog
{
    Q_OBJECT

public:
    explicit NetworkingOptions(QWidget* parent);

    void apply() override {}
    QWidget* widget() override { return this; }

    QSpinBox* portInput() const { return m_port; }

public slots:
    void on_imagePortValueChanged(int port);

private:
    QSpinBox* m_port;
};
