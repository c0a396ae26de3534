#pragma once

#include <QMenu>

// A menu whose every item toggles the OPC connection: closes it when connected, otherwise
// connects to the last chosen server.
class OPCPopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit OPCPopupMenu(QWidget* parent = nullptr);

public slots:
    void on_activated(int item);
};
