#include "mainwindow.h"

#include "blockcatalogue.h"
#include "centralwidget.h"
#include "closingcountdown.h"
#include "comcenter.h"
#include "core/crossthreadpost.h"
#include "core/customevents.h"
#include "core/tesview.h"
#include "exitstatus.h"
#include "extrasmenu.h"
#include "fieldkeypriority.h"
#include "frequencydisplay.h"
#include "helpmenu.h"
#include "keyfilter.h"
#include "library.h"
#include "menus.h"
#include "opcactivitydisplay.h"
#include "plainmessagebox.h"
#include "resolvecollisionsdialog.h"
#include "sheet/state.h"
#include "sheet/statechart.h"
#include "sheet/statemanager.h"
#include "statustext.h"
#include "tesvaroncom.h"
#include "toolbar.h"
#include "typedinput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int COUNTDOWNTICK = 100;

// The closing dialog counts ticks in an int: a longer countdown runs as the longest it can count
// (over six years) instead of wrapping round to a few ticks.
int countdownLength(unsigned seconds)
{
    const qint64 ticks = qint64(seconds) * (1000 / COUNTDOWNTICK);
    return int(std::min<qint64>(ticks, std::numeric_limits<int>::max()));
}

} // namespace

MainWindow::MainWindow(bool noFrame, unsigned timeout1, unsigned timeout2)
    : QMainWindow(nullptr, noFrame ? Qt::FramelessWindowHint : Qt::WindowFlags()),
      m_timeout1(timeout1),
      m_countdownLength(countdownLength(timeout2))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(TesView::CAPTION);
    TesView::mainWindow = this;
    ShellHooks::install(this);

    TesView::installApplicationEventFilter(new FieldKeyPriority(this));
    addStopAllKey(this);
    new QShortcut(QKeySequence(Qt::Key_F1), this, this, &MainWindow::help);
    if (ComCenter* com = TesView::comCenter) {
        connect(com, &ComCenter::error, this, &MainWindow::comError);
        connect(com, &ComCenter::connected, this, &MainWindow::comConnected);
        connect(com, &ComCenter::connecting, this, &MainWindow::comConnecting);
        connect(com, &ComCenter::connectionClosed, this, &MainWindow::comConnectionClosed);
    }

    // The palette comes first: building it makes every block type known before a file is read.
    m_library = new Library(this, blockCatalogue(), programBlockType());
    addDockWidget(Qt::RightDockWidgetArea, m_library);
    m_paletteDock = m_library;
    m_stateManager = new StateManager(this, m_library);
    buildMenus();
    m_toolbar = new Toolbar(this);
    //: Werkzeuge
    m_toolbar->setWindowTitle(tr("Toolbar"));
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    m_central = new CentralWidget(this);
    connect(m_central, &CentralWidget::closeClicked, this, &MainWindow::closeClicked_Slot);
    connect(m_central, &CentralWidget::selectionChanged, this, &MainWindow::selectionChanged_Slot);
    connect(m_central, &CentralWidget::createNewState, this, &MainWindow::newState);
    connect(m_central, &CentralWidget::open, this, qOverload<const QString&>(&MainWindow::open));
    setCentralWidget(m_central);
    // The status text is a widget of the status bar, not its temporary message: menus clear
    // that message with their entries' status tips, and a connection report must stay until
    // the next one.
    m_statusText = new StatusText(statusBar());
    statusBar()->addWidget(m_statusText, 1);
    statusBar()->addPermanentWidget(new OPCActivityDisplay(this), 0);
    statusBar()->addPermanentWidget(new FrequencyDisplay(statusBar()));
    if (KeyFilter* keys = TesView::keyFilter) {
        connect(keys, &KeyFilter::changeProgram, this, &MainWindow::on_changeProgram);
        connect(keys, &KeyFilter::timeout1Reached, this, &MainWindow::on_keyFilter_timeout1Reached);
    }
}

MainWindow::~MainWindow()
{
    ShellHooks::install(nullptr);
    if (TesView::mainWindow == this)
        TesView::mainWindow = nullptr;
    delete m_stateManager;
}

void MainWindow::addStopAllKey(QWidget* window)
{
    new QShortcut(QKeySequence(tr("Ctrl+Space")), window, this, &MainWindow::stopAll);
}

void MainWindow::buildMenus()
{
    menuBar()->addMenu(new FileMenu(this));
    menuBar()->addMenu(new EditMenu(this));
    menuBar()->addMenu(new ViewMenu(this));
    menuBar()->addMenu(new ExtrasMenu(this));
    menuBar()->addMenu(new WindowMenu(this));
    menuBar()->addMenu(new HelpMenu(this));
}

StateBase* MainWindow::currentSheet() const
{
    return m_central ? m_central->current() : nullptr;
}

void MainWindow::setActiveView(StateBase* sheet)
{
    m_central->setActiveView(sheet);
}

void MainWindow::setStatusText(const QString& text)
{
    m_statusText->setStatus(text);
}

// Window-modal but not blocking: the load or save that reports goes on, and an unattended run
// (/autostart, /closeonstop) is not held up by a box nobody closes.
void MainWindow::showWarning(const QString& text)
{
    auto* box = new PlainMessageBox(QMessageBox::Warning, TesView::CAPTION, text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::showError(const QString& text)
{
    PlainMessageBox::critical(this, TesView::CAPTION, text);
}

void MainWindow::updateClock(StateBase* sheet)
{
    m_central->updateClock(sheet);
}

void MainWindow::selectionChanged_Slot(StateBase* sheet)
{
    m_toolbar->updateButtons(sheet);
}

// ---- events ----------------------------------------------------------------------------------

void MainWindow::customEvent(QEvent* e)
{
    switch (int(e->type())) {
    case TesViewEvent::Step:
        for (State* program : State::runningStates())
            m_central->updateClock(program);
        break;
    case TesViewEvent::StateBaseStop: {
        StateBase* sheet = m_stateManager->getStateBase(int(static_cast<StateBaseStopEvent*>(e)->id()));
        if (!sheet)
            break;
        m_central->updateClock(sheet);
        if (sheet == currentSheet())
            m_toolbar->updateButtons(sheet);
        const bool program = sheet->kind() == StateBase_t::STATE;
        if ((m_closeOnStateStop && program) || (m_closeOnChartStop && !program))
            quitApplication();
        break;
    }
    case TesViewEvent::StateBaseCaptionChanged:
        if (StateBase* sheet = m_stateManager->getStateBase(int(static_cast<SheetEvent*>(e)->id()))) {
            m_central->updateText(sheet);
            if (sheet->kind() == StateBase_t::STATE)
                m_library->updateStateName(sheet);
        }
        break;
    case TesViewEvent::OpenFile:
        open(static_cast<OpenFileEvent*>(e)->fileName());
        break;
    default:
        QMainWindow::customEvent(e);
    }
}

// ---- running programs ------------------------------------------------------------------------

// A flow-control program must not run programs that another flow-control program runs or holds
// paused: the user may stop those first.
bool MainWindow::resolveCollisions(StateBase* sheet)
{
    if (sheet->kind() == StateBase_t::STATE)
        return true;
    QList<StateBase*> collisions;
    for (StateBase* program : sheet->states()) {
        auto* state = static_cast<State*>(program);
        StateBase* owner = state->runningStateChart();
        if (!owner)
            owner = state->pausedStateChart();
        if (owner && owner != sheet && !collisions.contains(owner))
            collisions.append(owner);
    }
    return collisions.isEmpty() || confirmCollisions(collisions);
}

bool MainWindow::confirmCollisions(const QList<StateBase*>& collisions)
{
    ResolveCollisionsDialog dialog(this, collisions);
    if (dialog.exec() != ResolveCollisionsDialog::Yes)
        return false;
    for (StateBase* chart : collisions)
        chart->stop();
    return true;
}

// A declined question leaves the buttons showing what runs, not what was pressed.
void MainWindow::start()
{
    TypedInput::commit(this);
    StateBase* sheet = currentSheet();
    if (!sheet)
        return;
    if (resolveCollisions(sheet))
        sheet->start(nullptr);
    m_toolbar->updateButtons(sheet);
}

void MainWindow::pause(bool on)
{
    TypedInput::commit(this);
    StateBase* sheet = currentSheet();
    if (!sheet)
        return;
    if (resolveCollisions(sheet))
        sheet->setPause(on);
    m_toolbar->updateButtons(sheet);
}

// A single step that has to start a program is a start: it asks about collisions like one, or it
// would stop the programs the user just chose to keep.
void MainWindow::step()
{
    TypedInput::commit(this);
    StateBase* sheet = currentSheet();
    if (!sheet)
        return;
    // A program held paused by its chart steps with the chart.
    if (sheet->kind() == StateBase_t::STATE) {
        if (StateBase* chart = static_cast<State*>(sheet)->pausedStateChart()) {
            if (chart->running() || resolveCollisions(chart)) {
                if (!chart->running())
                    chart->start(nullptr);
                chart->doSingleStep(1);
            }
            m_toolbar->updateButtons(sheet);
            return;
        }
    }
    if (sheet->running()) {
        sheet->doSingleStep(1);
        return;
    }
    if (resolveCollisions(sheet))
        sheet->start(nullptr);
    m_toolbar->updateButtons(sheet);
}

void MainWindow::stop()
{
    StateBase* sheet = currentSheet();
    if (!sheet)
        return;
    sheet->stop();
    m_toolbar->updateButtons(sheet);
}

void MainWindow::stopAll()
{
    State::stopAll();
    StateChart::stopAll();
    m_toolbar->updateButtons(currentSheet());
}

void MainWindow::on_changeProgram(int n)
{
    const QList<StateBase*> sheets = m_stateManager->stateBaseList();
    if (n >= 1 && n <= sheets.size() && sheets.at(n - 1) != currentSheet())
        m_central->setActiveView(sheets.at(n - 1));
}

void MainWindow::help()
{
    // There is no help viewer on this platform; the language is all it would need.
    const QString language = TesView::currentLanguage.isEmpty() ? QStringLiteral("en") : TesView::currentLanguage;
    Q_UNUSED(language);
}

// ---- robot connection ------------------------------------------------------------------------

void MainWindow::establishConnection()
{
    if (TesView::comCenter)
        TesView::comCenter->establishConnection();
}

void MainWindow::closeConnection()
{
    if (!TesView::comCenter)
        return;
    TesView::comCenter->setAutoReconnect(false);
    TesView::comCenter->closeConnection();
}

void MainWindow::comConnecting()
{
    m_closeReason.clear();
    //: 1:hostname
    setStatusText(tr("Connecting to %1.").arg(TesView::comCenter->hostname()));
}

void MainWindow::comConnected()
{
    //: %1:hostname
    setStatusText(tr("Connected to %1.").arg(TesView::comCenter->hostname()));
    m_linkFailure.clear();
    m_closeReason.clear();
    if (m_autostart) {
        m_autostart = false;
        start();
    }
}

void MainWindow::comConnectionClosed()
{
    stopAll();
    const QString host = TesView::comCenter->hostname();
    if (m_closeReason.isEmpty()) {
        //: %1:hostname
        setStatusText(tr("Connection to %1 closed.").arg(host));
    } else {
        //: %1:hostname, %2:why the connection ended
        setStatusText(tr("Connection to %1 closed: %2").arg(host, std::exchange(m_closeReason, QString())));
    }
    if (m_closeOnDisconnect)
        quitApplication();
}

void MainWindow::comError(int code)
{
    ComCenter* com = TesView::comCenter;
    m_linkFailure = comErrorText(code, com->hostname(), com->com()->imagePort(), com->com()->timeout());
    // An error ends the link: with close-on-disconnect that is a disconnection, handled silently.
    if (m_closeOnDisconnect) {
        quitApplication();
        return;
    }
    // A program still waiting for the link to start it never stops: close-on-stop would wait for
    // ever, and an unattended run would never end.
    const bool neverStarts = m_autostart && (m_closeOnStateStop || m_closeOnChartStop);
    m_autostart = false;
    stopAll();
    m_closeReason = m_linkFailure;
    setStatusText(m_closeReason);
    // An error that ends an established link is followed by its close, which then names it; one
    // of a connection attempt is not, and its text stays as it is.
    closeConnection();
    if (neverStarts)
        quitApplication();
}

QString MainWindow::comErrorText(int code, const QString& hostname, unsigned imagePort, unsigned timeout)
{
    switch (code) {
    case 1:
        return tr("Connection refused.");
    case 2:
        return tr("Writing to socket failed.");
    case 3:
        return tr("Reading from socket failed.");
    case 4:
        return tr("Creating image server socket failed.");
    //: %1:portnumber
    case 5:
        return tr("Binding image server to port %1 failed.").arg(imagePort);
    case 6:
        return tr("Tesvaron has not been sending anything for more than %1 milliseconds.").arg(timeout);
    case 7:
        return tr("Tesvaron is already in use.");
    case 9:
        return tr("DNS lookup of %1 failed.").arg(hostname);
    case 11:
        return tr("Winsock2 initialisation failes.");
    default:
        return tr("Communication error.");
    }
}

// Ends the event loop without the close handling. Every program is stopped first, so its blocks
// reset the robot's outputs. A run that a link error cut short does not end as a success.
void MainWindow::quitApplication()
{
    stopAll();
    // exit(), not quit(): Qt's quit would first try to close every window, running the close
    // handling that quitting skips. Start-up may still be before the event loop (the splash screen
    // processes events): the flag tells it not to enter the loop at all.
    m_quitRequested = true;
    m_exitStatus = m_linkFailure.isEmpty() ? ExitStatus::Normal : ExitStatus::LinkFailed;
    QCoreApplication::exit(m_exitStatus);
}

// ---- inactivity close ------------------------------------------------------------------------

// Input during the countdown starts the idle time anew, and its end comes here again: the running
// countdown goes on. A second one over it would leave the first ticking behind Cancel.
void MainWindow::on_keyFilter_timeout1Reached()
{
    if (m_countdownTimer)
        return;
    if (m_countdownLength == 0) {
        closeWhenIdle();
        return;
    }
    m_countdownTicks = 0;
    m_closingDialog = new ClosingCountdown(tr("Close %1").arg(TesView::CAPTION), tr("Cancel"), m_countdownLength, this);
    m_closingDialog->setWindowTitle(TesView::CAPTION);
    // It has the keys while it shows, and they stop every program there too.
    addStopAllKey(m_closingDialog);
    connect(m_closingDialog, &QProgressDialog::canceled, this, &MainWindow::on_closeAppDialog_canceled);
    m_countdownTimer = new QTimer(this);
    connect(m_countdownTimer, &QTimer::timeout, this, &MainWindow::on_timeout2Timer_timeout);
    m_countdownTimer->start(COUNTDOWNTICK);
}

void MainWindow::on_timeout2Timer_timeout()
{
    ++m_countdownTicks;
    if (m_countdownTicks != m_countdownLength) {
        if (m_closingDialog)
            m_closingDialog->setValue(m_countdownTicks);
        return;
    }
    endCountdown();
    closeWhenIdle();
}

// However it was answered: the key that answered it may have gone to a shortcut, or its release to
// another application, and the filter saw neither.
void MainWindow::on_closeAppDialog_canceled()
{
    endCountdown();
    if (TesView::keyFilter)
        TesView::keyFilter->restartInactivity();
}

// The close comes as File > Exit would: a drag, a menu or a list the person left open ends first, and
// every dialog left open is answered as its Cancel, as the person would do to reach File > Exit. Each
// runs an event loop of its own, whose caller goes on once it returns: the close comes from a later
// pass of the event loop, which is the loop outside them once they have ended, so it never takes the
// programs and their views away from under a caller. A caller that asks again after a Cancel is
// answered the same way first.
void MainWindow::closeWhenIdle()
{
    ClosingCountdown::endPointerGestures();
    if (ClosingCountdown::cancelDialogs())
        QTimer::singleShot(0, this, &MainWindow::closeWhenIdle);
    else
        QTimer::singleShot(0, this, &QWidget::close);
}

// The dialog and the timer are discarded from inside their own signals: later, not at once. They
// are forgotten at once, so the next idle time starts a new countdown. The dialog goes out of sight
// at once: the close at the deadline may ask about unsaved programs first, and a countdown still
// shown under that question would offer a Cancel that no longer cancels anything.
void MainWindow::endCountdown()
{
    if (QTimer* timer = std::exchange(m_countdownTimer, nullptr)) {
        timer->stop();
        timer->deleteLater();
    }
    if (ClosingCountdown* dialog = std::exchange(m_closingDialog, nullptr)) {
        dialog->disconnect(this);
        dialog->hide();
        dialog->deleteLater();
    }
}

// ---- closing ---------------------------------------------------------------------------------

// The run ends when the close is accepted: the games' windows go with the main window, and
// closeAccepted tells the start-up to end the event loop.
void MainWindow::closeEvent(QCloseEvent* e)
{
    TypedInput::commit(this);
    stopAll();
    closeConnection();
    if (!TesView::isKiosk && !closeDocuments()) {
        e->ignore();
        return;
    }
    e->accept();
    // A close before the event loop runs (the splash screen processes events) must not enter it.
    m_quitRequested = true;
    m_toolbar->closeGames();
    emit closeAccepted();
}

// Closes every program after the save questions and keeps the window's place for the next run;
// false when a program stays open.
bool MainWindow::closeDocuments()
{
    closeAllDocuments();
    if (!m_stateManager->isEmpty())
        return false;
    if (!isMaximized()) {
        TesView::options.windowWidth = width();
        TesView::options.windowHeight = height();
        TesView::options.windowX = x();
        TesView::options.windowY = y();
    }
    TesView::options.maximized = isMaximized();
    return true;
}
