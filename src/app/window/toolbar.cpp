/*
 * Builds the tool bar and keeps Start, Pause and Stop in step with the current sheet. User clicks
 * arrive through the toggled signals and become calls on the main window; updateButtons goes the
 * other way and sets the buttons from the sheet's state. Since setChecked also emits toggled, the
 * code disconnects the three slots before it changes a button itself and reconnects them
 * afterwards.
 */
#include "toolbar.h"

#include "ipaddressinput.h"
#include "mainwindow.h"
#include "toolbarbutton.h"
#include "wifistatus.h"

#include "core/pictures.h"
#include "sheet/state.h"

#include <QToolButton>

namespace {

constexpr int BUTTONWIDTH = 29;
constexpr int BUTTONHEIGHT = 24;
constexpr int SPACERWIDTH = 35;

ToolbarButton* runButton(const QString& prefix, QWidget* parent, bool acceptDrops)
{
    auto* b =
        new ToolbarButton(prefix + "_pressed.png", prefix + "_not_pressed.png", prefix + "_disabled.png",
                          prefix + "_pressed_active.png", prefix + "_not_pressed_active.png", parent, acceptDrops);
    // The slots listen to toggled, which only a checkable button emits.
    b->setCheckable(true);
    return b;
}

QWidget* spacer(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setMinimumWidth(SPACERWIDTH);
    return w;
}

} // namespace

KalvoLink::KalvoLink(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setPixmap(::picture(QStringLiteral("KalvoLogo20.png"))); // QLabel::picture() would hide it
}

void KalvoLink::enterEvent(QEnterEvent*)
{
    setCursor(Qt::PointingHandCursor);
}

void KalvoLink::leaveEvent(QEvent*)
{
    setCursor(Qt::ArrowCursor);
}

Toolbar::Toolbar(MainWindow* window) : QToolBar(window), m_window(window)
{
    setObjectName(QStringLiteral("Toolbar"));
    setMovable(false);
    // The slot is a MainWindow member function, connected directly, so these buttons need no
    // handler in this class.
    auto addButton = [this](const char* pictureName, const QString& text, auto slot) {
        auto* b = new QToolButton(this);
        b->setIcon(QIcon(picture(QLatin1String(pictureName))));
        b->setText(text);
        b->setToolTip(text);
        b->setFixedSize(BUTTONWIDTH, BUTTONHEIGHT);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, m_window, slot);
        addWidget(b);
    };
    addButton("state.png", tr("New function block program"), &MainWindow::newState);
    addButton("statechart.png", tr("New flow control program"), &MainWindow::newStateChart);
    // open has overloads, so its bare name would be ambiguous; qOverload<>() picks the one without
    // arguments.
    addButton("fileopen.png", tr("Open file"), qOverload<>(&MainWindow::open));
    addButton("filesave.png", tr("Save file"), qOverload<>(&MainWindow::save));
    addSeparator();

    m_start = runButton(QStringLiteral("start"), this, false);
    m_start->setToolTip(tr("Start"));
    m_pause = runButton(QStringLiteral("pause"), this, true);
    m_pause->setToolTip(tr("Pause"));
    m_stop = runButton(QStringLiteral("stop"), this, false);
    m_stop->setToolTip(tr("Stop - Press twice or Ctrl+Space to stop all"));
    addWidget(m_start);
    addWidget(m_pause);
    addWidget(m_stop);
    addSeparator();

    m_address = new IpAddressInput(this);
    addWidget(m_address);
    m_wifi = new WifiStatus(this);
    addWidget(m_wifi);
    addWidget(spacer(this));
    addWidget(new KalvoLink(this));
    addWidget(spacer(this));
    connectButtons();
    disableAll();
}

// Connections add up: a second call without disconnectButtons in between would run each slot twice
// per toggle.
void Toolbar::connectButtons()
{
    connect(m_start, &QToolButton::toggled, this, &Toolbar::on_start_toggled);
    connect(m_stop, &QToolButton::toggled, this, &Toolbar::on_stop_toggled);
    connect(m_pause, &QToolButton::toggled, this, &Toolbar::on_pause_toggled);
}

void Toolbar::disconnectButtons()
{
    disconnect(m_start, &QToolButton::toggled, this, &Toolbar::on_start_toggled);
    disconnect(m_stop, &QToolButton::toggled, this, &Toolbar::on_stop_toggled);
    disconnect(m_pause, &QToolButton::toggled, this, &Toolbar::on_pause_toggled);
}

// Call only between disconnectButtons and connectButtons, or a changed check state would start,
// pause or stop a program.
void Toolbar::setButton(ToolbarButton* button, bool enabled, bool on)
{
    button->setEnabled(enabled);
    button->setChecked(on);
    button->update();
}

void Toolbar::disableAll()
{
    disconnectButtons();
    setButton(m_start, false, false);
    setButton(m_pause, false, false);
    setButton(m_stop, false, false);
    connectButtons();
}

void Toolbar::closeGames()
{
    for (ToolbarButton* button : {m_start, m_pause, m_stop})
        button->closeGames();
}

// The first matching case wins: a paused owner, a running owner, the sheet's own pause, then plain
// running or stopped. A stopped sheet, for example, shows Start and Pause up and Stop down, all
// three enabled.
void Toolbar::updateButtons(StateBase* sheet)
{
    if (!sheet) {
        disableAll();
        return;
    }
    StateBase* pausedOwner = nullptr;
    StateBase* runningOwner = nullptr;
    // Only function-block programs can have an owner here, so a flow-control program goes on to
    // the last two cases.
    if (sheet->kind() == StateBase_t::STATE) {
        pausedOwner = static_cast<State*>(sheet)->pausedStateChart();
        runningOwner = static_cast<State*>(sheet)->runningStateChart();
    }
    const bool running = sheet->running();
    disconnectButtons();
    // Pause is shown pressed but cannot be released from this sheet. Start stays enabled, and with
    // Pause down a press on it makes a step.
    if (pausedOwner) {
        setButton(m_start, true, false);
        setButton(m_pause, false, true);
        setButton(m_stop, true, false);
    } else if (runningOwner) {
        setButton(m_start, false, false);
        setButton(m_pause, false, false);
        setButton(m_stop, true, false);
    } else if (sheet->isPaused()) {
        // Start stays up even if the sheet counts as running, so that the next press toggles it on
        // and reaches the step branch.
        setButton(m_start, true, false);
        setButton(m_pause, true, true);
        setButton(m_stop, true, !running);
    } else {
        setButton(m_start, true, running);
        setButton(m_pause, true, false);
        setButton(m_stop, true, !running);
    }
    connectButtons();
}

// The button has already changed when this runs. With Pause down a press makes one step and Start
// comes up again; otherwise a press starts the program.
void Toolbar::on_start_toggled(bool on)
{
    if (on && m_pause->isChecked()) {
        m_window->step();
        // Still connected, setChecked(false) would call this slot again, and its last branch would
        // press Start back down.
        disconnectButtons();
        m_start->setChecked(false);
        connectButtons();
    } else if (on) {
        m_window->start();
    } else {
        disconnectButtons();
        m_start->setChecked(true); // a running program is not stopped by Start
        connectButtons();
    }
}

// The first press on a running sheet stops it. Once it no longer runs and Stop is down, the second
// press toggles the button off, which lands in the first branch: everything is stopped and Stop is
// pressed down again.
void Toolbar::on_stop_toggled(bool on)
{
    StateBase* sheet = m_window->currentSheet();
    // The direction of the toggle is not asked here, since a press on a sheet that does not run
    // means stop all either way.
    if (sheet && !sheet->running()) {
        m_window->stopAll();
        disconnectButtons();
        m_stop->setChecked(true);
        connectButtons();
    } else if (on) {
        m_window->stop();
    }
}

// Both directions are passed on: pressing pauses and releasing resumes.
void Toolbar::on_pause_toggled(bool on)
{
    m_window->pause(on);
}
