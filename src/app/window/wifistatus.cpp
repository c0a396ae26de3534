/*
 * Mirrors the state of the robot link in an icon, a checked state and a tooltip text, and passes
 * clicks on to the main window. ComCenter's signals drive the slots, which set the text and either
 * a picture or the timer that steps through the animation. Clicks go the other way through
 * toggled_Slot, and setButtonOn keeps the two directions apart by blocking signals.
 */
#include "wifistatus.h"

#include "comcenter.h"
#include "core/pictures.h"
#include "core/tesview.h"
#include "mainwindow.h"
#include "nametip.h"

#include <QHelpEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>

namespace {
constexpr int ANIMATIONINTERVAL = 500;
constexpr int TIPSIZE = 40;

MainWindow* mainWindow()
{
    return qobject_cast<MainWindow*>(TesView::mainWindow);
}

// Empty while there is no ComCenter. The slots build the name into the text when the state
// changes, so the tip keeps it until the next change.
QString host()
{
    return TesView::comCenter ? TesView::comCenter->hostname() : QString();
}
} // namespace

WifiStatus::WifiStatus(QWidget* parent)
    : QToolButton(parent),
      m_timer(new QTimer(this)),
      m_animation({picture(QStringLiteral("wifi_connect1.png")),
                   picture(QStringLiteral("wifi_connect2.png")),
                   picture(QStringLiteral("wifi_connect3.png"))}),
      m_disconnected(picture(QStringLiteral("wifi_disconnect.png"))),
      m_passive(picture(QStringLiteral("wifi_connect3passive.png")))
{
    connect(m_timer, &QTimer::timeout, this, &WifiStatus::timer_timeout);
    // The signals are connected only here, so the ComCenter must exist before the button for the
    // link's state to show.
    if (ComCenter* com = TesView::comCenter) {
        connect(com, &ComCenter::connecting, this, &WifiStatus::connecting);
        connect(com, &ComCenter::connected, this, &WifiStatus::connected);
        connect(com, &ComCenter::connectionClosed, this, &WifiStatus::connectionClosed);
        connect(com, &ComCenter::error, this, &WifiStatus::connectionClosed);
        connect(com, &ComCenter::passiveMode, this, &WifiStatus::passiveMode);
    }
    setCheckable(true);
    setAutoRaise(true);
    setIconSize(m_disconnected.size());
    showPicture(m_disconnected);
    connect(this, &QToolButton::toggled, this, &WifiStatus::toggled_Slot);
}

void WifiStatus::showPicture(const QPixmap& p)
{
    setIcon(p);
}

// A change made by the program, not by a click, must not ask the main window to connect again.
void WifiStatus::setButtonOn(bool on)
{
    const QSignalBlocker blocker(this);
    setChecked(on);
}

void WifiStatus::connecting()
{
    setButtonOn(true);
    m_tipText = tr("Connecting to %1.").arg(host());
    m_timer->start(ANIMATIONINTERVAL);
}

void WifiStatus::timer_timeout()
{
    showPicture(m_animation.at(m_index));
    // Runs 0, 1, 2, 0; m_index is not reset when the timer stops, so the next animation goes on
    // from there.
    m_index = (m_index + 1) % 3;
}

void WifiStatus::connected()
{
    m_tipText = tr("Connection to %1 active.").arg(host());
    m_timer->stop();
    showPicture(m_animation.last());
}

void WifiStatus::passiveMode()
{
    m_tipText = tr("Connected to %1 in passive mode.").arg(host());
    showPicture(m_passive);
}

void WifiStatus::connectionClosed()
{
    m_tipText = tr("Not connected.");
    m_timer->stop();
    showPicture(m_disconnected);
    // Unchecked silently, so a link that closed by itself does not make toggled_Slot call
    // closeConnection.
    setButtonOn(false);
}

void WifiStatus::toggled_Slot(bool on)
{
    if (MainWindow* w = mainWindow()) {
        if (on)
            w->establishConnection();
        else
            w->closeConnection();
    }
}

QRect WifiStatus::tip(const QPoint& p) const
{
    // At a width of 60 the square covers x 20 to 59 and y 0 to 39, so a pointer at x 19 gets the
    // invalid rectangle.
    const QRect square(width() - TIPSIZE, 0, TIPSIZE, TIPSIZE);
    return square.contains(p) ? square : QRect(0, 0, -1, -1);
}

bool WifiStatus::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QRect r = tip(help->pos());
        if (r.isValid())
            QToolTip::showText(help->globalPos(), NameTip::text(m_tipText), this, r);
        else
            QToolTip::hideText();
        return true;
    }
    return QToolButton::event(e);
}
