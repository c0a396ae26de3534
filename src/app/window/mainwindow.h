#pragma once

#include "core/shellhooks.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>

#include <libxml/tree.h>

class CentralWidget;
class ClosingCountdown;
class Library;
class QDockWidget;
class QTimer;
class State;
class StateChart;
class StateBase;
class StateManager;
class StatusText;
class Toolbar;

// The application's frame: menus, toolbar, the tabs of the open programs and the status bar.
// Owns the sheet registry, runs programs for the user, reports the robot connection and decides
// whether a close is accepted.
class MainWindow : public QMainWindow, public ShellHooks
{
    Q_OBJECT

public:
    MainWindow(bool noFrame, unsigned timeout1, unsigned timeout2);
    ~MainWindow() override;

    StateManager* stateManager() const { return m_stateManager; }
    CentralWidget* centralArea() const { return m_central; }
    Toolbar* toolbar() const { return m_toolbar; }
    QDockWidget* paletteDock() const { return m_paletteDock; }
    Library* library() const { return m_library; }
    void setPaletteDock(QDockWidget* dock) { m_paletteDock = dock; }
    StateBase* currentSheet() const;
    void setActiveView(StateBase* sheet);
    void setStatusText(const QString& text) override;
    void showWarning(const QString& text) override;
    void showError(const QString& text) override;
    void updateClock(StateBase* sheet) override;
    void setActiveSheet(StateBase* sheet) override { setActiveView(sheet); }

    void setAutostart(bool on) { m_autostart = on; }
    void setCloseOnDisconnect(bool on) { m_closeOnDisconnect = on; }
    void setCloseOnStateStop(bool on) { m_closeOnStateStop = on; }
    void setCloseOnChartStop(bool on) { m_closeOnChartStop = on; }
    // True once a close-on-stop or close-on-disconnect condition asked the application to end, or
    // the window accepted a close; exitStatus() is then the status to end with (ExitStatus).
    bool quitRequested() const { return m_quitRequested; }
    int exitStatus() const { return m_exitStatus; }
    // Why the robot link failed since its last successful connection; empty when it did not.
    QString linkFailure() const { return m_linkFailure; }

    // Documents.
    int load(const QString& fileName, QString* reason = nullptr);
    // load() for a file the user chose here (Open dialog, recent files, a drop, a later start): a file
    // that does not load, or is gone, says so in a message box.
    int loadOrSayWhy(const QString& fileName);
    StateBase* loadStateBase(const QString& fileName, xmlNode* root, QString* reason) override;
    bool save(StateBase* sheet);
    bool saveAs(StateBase* sheet);
    bool saveAll();
    bool removeState(State* program);
    bool removeStateChart(StateChart* chart, bool ask);
    void closeAllDocuments();

    // The status text of a robot library error code.
    static QString comErrorText(int code, const QString& hostname, unsigned imagePort, unsigned timeout);

public slots:
    void newState();
    void newStateChart();
    void open(const QString& fileName);
    void open();
    bool save();
    bool saveAs();
    bool closeClicked_Slot(StateBase* sheet);
    void start();
    void pause(bool on);
    void step();
    void stop();
    void stopAll();
    void establishConnection();
    void closeConnection();
    void comConnecting();
    void comConnected();
    void comConnectionClosed();
    void comError(int code);
    void selectionChanged_Slot(StateBase* sheet);
    void on_changeProgram(int n);
    void on_keyFilter_timeout1Reached();
    void on_timeout2Timer_timeout();
    void on_closeAppDialog_canceled();
    void help();
    void showHelpForLibrary(const QString&) {}

signals:
    // The window accepted a close: the run is over.
    void closeAccepted();

protected:
    void customEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    // Ctrl+Space stops every program where window has the keys.
    void addStopAllKey(QWidget* window);
    bool confirmCollisions(const QList<StateBase*>& collisions);
    void addSheet(StateBase* sheet);
    bool resolveCollisions(StateBase* sheet);
    void closeOpenedSince(const QList<StateBase*>& before, StateBase* shown);
    bool saveItems(const QList<StateBase*>& items, bool withNo, bool* goOn);
    bool saveStateChartState(StateBase* chart);
    QString chooseSaveName(StateBase* sheet);
    bool saveTo(StateBase* sheet, const QString& fileName);
    void endCountdown();
    void closeWhenIdle();
    void quitApplication();
    bool closeDocuments();

    StateManager* m_stateManager = nullptr;
    CentralWidget* m_central = nullptr;
    Toolbar* m_toolbar = nullptr;
    StatusText* m_statusText = nullptr;
    Library* m_library = nullptr;
    QPointer<QDockWidget> m_paletteDock;
    bool m_autostart = false;
    bool m_closeOnDisconnect = false;
    bool m_closeOnStateStop = false;
    bool m_closeOnChartStop = false;
    bool m_quitRequested = false;
    int m_exitStatus = 0;
    // A link error since the last successful connection, in the status bar's words: a quit then
    // reports the failure.
    QString m_linkFailure;
    // Why the link is ending, from its error until the close that follows it: the close's
    // message keeps it in view.
    QString m_closeReason;
    unsigned m_timeout1;
    // The closing countdown's ticks until the window closes; 0 closes without a countdown.
    int m_countdownLength;
    QPointer<ClosingCountdown> m_closingDialog;
    QPointer<QTimer> m_countdownTimer;
    int m_countdownTicks = 0;
};
