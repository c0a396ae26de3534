#pragma once

#include <QLabel>
#include <QToolBar>

class IpAddressInput;
class MainWindow;
class StateBase;
class ToolbarButton;
class WifiStatus;

// The maker's logo at the right end of the toolbar.
class KalvoLink : public QLabel
{
public:
    explicit KalvoLink(QWidget* parent);

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

// The main toolbar: new programs, open, save, the run buttons Start, Pause and Stop that follow
// the current program, the robot address and the connection button.
class Toolbar : public QToolBar
{
    Q_OBJECT

public:
    explicit Toolbar(MainWindow* window);

    void updateButtons(StateBase* sheet);
    void disableAll();
    // Closes the games' windows that drops on the run buttons opened.
    void closeGames();

    ToolbarButton* startButton() const { return m_start; }
    ToolbarButton* pauseButton() const { return m_pause; }
    ToolbarButton* stopButton() const { return m_stop; }
    WifiStatus* wifiStatus() const { return m_wifi; }
    IpAddressInput* addressInput() const { return m_address; }

private slots:
    void on_start_toggled(bool on);
    void on_stop_toggled(bool on);
    void on_pause_toggled(bool on);

private:
    void connectButtons();
    void disconnectButtons();
    void setButton(ToolbarButton* button, bool enabled, bool on);

    MainWindow* m_window;
    WifiStatus* m_wifi;
    ToolbarButton* m_start;
    ToolbarButton* m_pause;
    ToolbarButton* m_stop;
    IpAddressInput* m_address;
};
