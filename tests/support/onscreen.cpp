/*
 * Compares widgets, in global coordinates, with the available area of their screen and reports
 * misses as gtest failures that give the rectangles. Only the window check waits; the button
 * checks judge the geometry at the moment of the call. A null from the button search can go
 * straight into either button check, which turns it into a failure.
 */
#include "support/onscreen.h"

#include "support/waitfor.h"

#include <QAbstractButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

QRect availableTo(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    // Without a screen the rectangle is null and contains nothing, so the checks fail.
    return screen ? screen->availableGeometry() : QRect();
}

QRect globalRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

} // namespace

::testing::AssertionResult liesOnScreen(const QWidget& window)
{
    const QRect available = availableTo(window);
    // The frame is read anew on each try, since it may still be moving.
    if (TestWait::waitFor([&] { return available.contains(window.frameGeometry()); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << window.metaObject()->className() << " at " << text(window.frameGeometry())
                                         << " on a screen of " << text(available);
}

QAbstractButton* shownButton(QWidget* window, const QString& text)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // A hidden or disabled match is passed over, so a later button with the same text can
        // still be found.
        if (b->text().remove(QLatin1Char('&')) == text && b->isVisible() && b->isEnabled())
            return b;
    }
    return nullptr;
}

::testing::AssertionResult buttonOnScreen(const QAbstractButton* button)
{
    if (!button)
        return ::testing::AssertionFailure() << "no such button shown";
    const QRect available = availableTo(*button);
    const QRect shown = globalRect(*button);
    // The whole rectangle must fit: on a screen of 0,0 800x600, a button at 750,10 80x30 fails.
    if (available.contains(shown))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << button->text().toStdString() << "\" at " << text(shown)
                                         << " on a screen of " << text(available);
}

::testing::AssertionResult clickLands(QAbstractButton* button)
{
    // This also stops a null button before it is dereferenced below.
    if (::testing::AssertionResult on = buttonOnScreen(button); !on)
        return on;
    QWindow* window = button->window()->windowHandle();
    if (!window)
        return ::testing::AssertionFailure() << "the button's window is not shown";
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    const QPoint middle = button->mapToGlobal(button->rect().center());
    // Sent to the window rather than the button, so that a widget covering the button takes the
    // click.
    QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(middle));
    if (clicked.count() == 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a click at the middle of \"" << button->text().toStdString()
                                         << "\" did not reach it";
}
