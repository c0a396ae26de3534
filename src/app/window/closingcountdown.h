#pragma once

#include <QPointer>
#include <QProgressDialog>

class QWindow;

// The countdown to the idle close. It shuts nothing out: the window under it goes on taking the
// mouse and the keys, so a running program can always be stopped. And nothing shuts it out: a modal
// dialog (File > Open, the options, a question) blocks every window of the application but its own,
// its Cancel too, and the window would close at the deadline however the person tried. So wherever
// a modal window blocks it, the countdown comes again above that window, as its own, and goes back
// above the main window when that one leaves.
class ClosingCountdown : public QProgressDialog
{
    Q_OBJECT

public:
    ClosingCountdown(const QString& text, const QString& cancel, int ticks, QWidget* parent);

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* e) override;

private:
    // The newest modal window, else the main window.
    QWindow* topWindow() const;
    void belongTo(QWindow* top);
    void comeAboveTheTopWindow();

    // The window it belongs to, which it follows when that one leaves.
    QPointer<QWindow> m_over;
};
