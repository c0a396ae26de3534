/*
 * Shows the image server port in a spin box and passes each change straight to the communication
 * centre. Without a communication centre the box is only a disabled display.
 */
#include "networkingoptions.h"

#include "comcenter.h"

#include "core/tesview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

NetworkingOptions::NetworkingOptions(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(tr("Networking"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(20);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Image server port"), this));
    row->addStretch(10);
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("imagePort"));
    // Port 0, which the settings file may hold, lets the system choose a free port; the box
    // shows it as such instead of pretending a port 1.
    m_port->setRange(0, 65535);
    // Qt shows this text in place of the number at the range's minimum, here 0.
    m_port->setSpecialValueText(tr("any free port"));
    m_port->setSingleStep(1);
    // Room for the special text, which is wider than a five-digit port, plus 40 pixels for the
    // frame and arrows.
    m_port->setMinimumWidth(m_port->fontMetrics().horizontalAdvance(m_port->specialValueText()) + 40);
    row->addWidget(m_port);
    layout->addLayout(row);
    layout->addStretch(10);
    if (const ComCenter* com = TesView::comCenter) {
        m_port->setValue(int(com->imagePort()));
        m_port->setEnabled(!com->isConnected());
    } else {
        m_port->setEnabled(false);
    }
    // Connected only after the stored port has been set, so that filling the box does not write
    // the value back.
    connect(m_port, &QSpinBox::valueChanged, this, &NetworkingOptions::on_imagePortValueChanged);
}

void NetworkingOptions::on_imagePortValueChanged(int port)
{
    if (TesView::comCenter && port >= 0)
        TesView::comCenter->setImagePort(unsigned(port));
}
