#include "nstardialog.h"

#include "nstar.h"
#include "nstarmagbar.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

NStarDialog::NStarDialog(DialogView* view, NStar* block) : NodeDialog(view, block, {}), m_block(block)
{
    connect(this, &NodeDialog::updateCustomWidget, this, &NStarDialog::updateCustomWidget_Slot);
}

// The room box starts at 0 on every build: the block's room is not read back, only a change of
// the box tells the block.
QWidget* NStarDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(6, 6, 6, 6);
    //: Punkt 0
    grid->addWidget(new QLabel(tr("spot0"), content), 0, 0);
    //: Punkt 1
    grid->addWidget(new QLabel(tr("spot1"), content), 0, 1);
    //: Raum setzen:
    grid->addWidget(new QLabel(tr("Set room:"), content), 0, 2);
    m_setRoom = new QSpinBox(content);
    m_setRoom->setRange(0, 255);
    grid->addWidget(m_setRoom, 0, 3);
    m_bar0 = new NStarMagBar(content, FULLSCALE);
    m_bar1 = new NStarMagBar(content, FULLSCALE);
    grid->addWidget(m_bar0, 1, 0, 3, 1);
    grid->addWidget(m_bar1, 1, 1, 3, 1);
    QLabel** values[] = {&m_room, &m_sequence, &m_spots};
    const QString names[] = {
        //: Aktueller Raum:
        tr("Current room:"),
        //: Zeitstempel:
        tr("Timestamp:"),
        //: Anz. Punkte:
        tr("No. spots:"),
    };
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(names[i], content), 1 + i, 2);
        *values[i] = new QLabel(content);
        grid->addWidget(*values[i], 1 + i, 3);
    }
    //: Ursprung setzen
    m_setOrigin = new QPushButton(tr("Set origin"), content);
    grid->addWidget(m_setOrigin, 4, 0, 1, 4);
    updateValues();
    connect(m_setRoom, &QSpinBox::valueChanged, this, &NStarDialog::on_setRoom_valueChanged);
    connect(m_setOrigin, &QPushButton::clicked, this, &NStarDialog::on_setOrigin_clicked);
    return content;
}

// Each value is one word the program thread writes; the posted event orders the reads after it.
void NStarDialog::updateValues()
{
    if (!m_bar0 || !node())
        return;
    m_bar0->setMag(m_block->magSpot0());
    m_bar1->setMag(m_block->magSpot1());
    m_room->setText(QString::number(m_block->room()));
    m_sequence->setText(QString::number(m_block->sequenceNo()));
    m_spots->setText(QString::number(m_block->spots()));
}

void NStarDialog::updateCustomWidget_Slot(int)
{
    updateValues();
}

void NStarDialog::on_setRoom_valueChanged(int room)
{
    if (node())
        m_block->setRoom(room);
}

void NStarDialog::on_setOrigin_clicked()
{
    if (!node())
        return;
    m_block->setOrigin();
    setEdited();
}
