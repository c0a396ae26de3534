/*
 * Turns each triggered action into one connect or disconnect on the OPC client, whose instance
 * must exist by then.
 */
#include "opcpopupmenu.h"

#include "opcclient.h"

OPCPopupMenu::OPCPopupMenu(QWidget* parent) : QMenu(parent)
{
    connect(this, &QMenu::triggered, this, [this] { on_activated(0); });
}

void OPCPopupMenu::on_activated(int)
{
    OPCClient& client = OPCClient::singleton();
    if (client.isConnected())
        client.closeConnection();
    else
        client.establishConnection(client.lastServer());
}
