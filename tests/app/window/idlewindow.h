#pragma once

// A main window with an idle close of its own, made for one test: the idle time is an hour, so it
// ends only where the test ends it, and the countdown as long as the test gives it.
#include "keyfilter.h"
#include "mainwindow.h"

#include "core/tesview.h"
#include "support/globalsguard.h"
#include "support/waitfor.h"

#include <QList>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <utility>

struct IdleWindow
{
    explicit IdleWindow(unsigned countdown) : keys(3600, countdown), window(false, 3600, countdown) {}

    // Ends the idle time; the countdown shown, null when none came.
    QProgressDialog* countdown()
    {
        keys.inactivityTimer()->start(1);
        QProgressDialog* shown = nullptr;
        const bool came = TestWait::waitFor([&] {
            shown = window.findChild<QProgressDialog*>();
            return shown && shown->isVisible();
        });
        return came ? shown : nullptr;
    }
    // Whether a countdown still runs to the close: a timer of the window made since timersBefore.
    bool counting() const
    {
        const QList<QTimer*> timers = window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        return std::any_of(timers.cbegin(), timers.cend(),
                           [&](QTimer* t) { return !timersBefore.contains(t) && t->isActive(); });
    }

    // The key filter the test found, back once the window is gone.
    struct Installed
    {
        KeyFilter* before;
        ~Installed() { TesView::keyFilter = before; }
    };

    GlobalsGuard guard;
    KeyFilter keys;
    // The window listens to the key filter installed when it is made.
    Installed installed{std::exchange(TesView::keyFilter, &keys)};
    MainWindow window;
    QList<QTimer*> timersBefore;
};
