/*
 * Loads both pictures once; each slot sets the flag and the picture together, so they agree.
 */
#include "opcactivitydisplay.h"

#include "core/pictures.h"

OPCActivityDisplay::OPCActivityDisplay(QWidget* parent)
    : QLabel(parent),
      m_onlinePicture(::picture(QStringLiteral("opc_online.png"))),
      m_offlinePicture(::picture(QStringLiteral("opc_offline.png")))
{
    // Matches the initial m_online of false.
    setPixmap(m_offlinePicture);
}

void OPCActivityDisplay::on_opc_connected(const QString&)
{
    m_online = true;
    setPixmap(m_onlinePicture);
}

void OPCActivityDisplay::on_opc_disconnected()
{
    m_online = false;
    setPixmap(m_offlinePicture);
}
