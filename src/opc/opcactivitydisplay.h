#pragma once

#include <QLabel>
#include <QPixmap>

// The status bar's OPC indicator: "online" while a server is connected, "offline" otherwise.
class OPCActivityDisplay : public QLabel
{
    Q_OBJECT

public:
    explicit OPCActivityDisplay(QWidget* parent);

    bool showsOnline() const { return m_online; }

public slots:
    void on_opc_connected(const QString& server);
    void on_opc_disconnected();

private:
    QPixmap m_onlinePicture;
    QPixmap m_offlinePicture;
    bool m_online = false;
};
