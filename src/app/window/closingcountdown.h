#pragma once

#include <QList>
#include <QPointer>
#include <QProgressDialog>

class QWindow;

// The countdown to the idle close. It stays in sight above every window of the application until
// it is answered or runs out, and it takes the keys as it comes, so Escape and Return answer it;
// while another application has them, it leaves them there. Keys nobody holds it takes.
//
// It shuts nothing out: the window under it goes on taking the mouse, so a running program can
// always be stopped. And nothing shuts it out: a modal dialog blocks every window but its own, so
// the countdown is always the newest modal window's own.
//
// Staying in front is the window manager's work where there is one (the countdown asks to stay on
// top). Without one, the newest window mapped is the top one: every window the application opens
// while the countdown shows is followed by the countdown coming in front again, and one that takes
// the keys on its first activation hands them back.
class ClosingCountdown : public QProgressDialog
{
    Q_OBJECT

public:
    ClosingCountdown(const QString& text, const QString& cancel, int ticks, QWidget* parent);

    void setVisible(bool visible) override;
    // Every end the person gives it is its Cancel.
    void done(int result) override;

    // Ends what the pointer holds open: a drag, a menu, a list. Each runs an event loop of its
    // own or takes the mouse and the keys, so nothing can be answered until it ends.
    static void endPointerGestures();
    // Answers every dialog left open as its Cancel, as the person would to reach File > Exit; true
    // when one went, whose caller goes on once its event loop has returned.
    static bool cancelDialogs();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The newest modal window, else the window the countdown belongs to.
    QWindow* topWindow() const;
    void followTheTopWindow();
    // In front of the window on top; with the keys only where no other application holds them:
    // what the person types into another application stays there.
    void comeInFront(bool withTheKeys);
    void focusWindowChanged(QWindow* focus);

    // Windows opened while the countdown shows that have not yet been active.
    QList<QPointer<QWindow>> m_newcomers;
};
