#include "support/keyboardwalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Where no widget has the focus the active window takes the key.
    QWidget* focus = QApplication::focusWidget();
    QWidget* receiver = focus ? focus : QApplication::activeWindow();
    if (!receiver) {
        ADD_FAILURE() << "no window is active";
        return;
    }
    QTest::keyClick(receiver, key, modifiers);
}

QWidget* tabTo(const std::function<bool(QWidget*)>& reached, bool forward, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (forward)
            pressOnFocus(Qt::Key_Tab);
        else
            pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* focus = QApplication::focusWidget();
        if (focus && reached(focus))
            return focus;
    }
    return nullptr;
}

QImage looks(QWidget& widget)
{
    return widget.grab().toImage();
}

namespace {

// Where the caret stands, in the widget's coordinates; empty for a widget without one.
QRect caretRect(const QWidget& widget)
{
    QRect caret;
    const QWidget* viewport = nullptr;
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget)) {
        caret = text->cursorRect();
        viewport = text->viewport();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) {
        caret = plain->cursorRect();
        viewport = plain->viewport();
    }
    if (!viewport)
        return {};
    // Wide enough for the caret's width and its smoothed edges.
    return QRect(viewport->mapTo(&widget, caret.topLeft()), caret.size()).adjusted(-2, -1, 2, 1);
}

} // namespace

QImage looksBesidesCaret(QWidget& widget)
{
    QImage image = looks(widget);
    const QRect caret = caretRect(widget);
    if (!caret.isEmpty()) {
        QPainter painter(&image);
        // The grab may hold more pixels than the widget has points.
        painter.scale(image.devicePixelRatio(), image.devicePixelRatio());
        painter.fillRect(caret, Qt::magenta);
    }
    return image;
}

std::string widgetName(const QWidget* widget)
{
    if (!widget)
        return "nothing";
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const QString text = !button->text().isEmpty() ? button->text()
            : !button->toolTip().isEmpty()             ? button->toolTip()
                                                       : button->accessibleName();
        name += QLatin1Char(' ') + text;
    }
    return name.toStdString();
}

namespace {

void pressTab(bool forward)
{
    if (forward)
        pressOnFocus(Qt::Key_Tab);
    else
        pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
}

// Goes the round once more, now that its stops are known, and looks at each stop just before the
// key brings the focus to it: a stop that already looked focused (a button wearing the default
// button's frame) shows nothing when the focus comes.
void checkArrivals(const TabRound& round, bool forward)
{
    for (QWidget* stop : round.stops) {
        const QImage before = looksBesidesCaret(*stop);
        pressTab(forward);
        if (QApplication::focusWidget() != stop) {
            ADD_FAILURE() << "the second round left the first one's way at " << widgetName(stop) << ":" << round.path;
            return;
        }
        EXPECT_TRUE(looksBesidesCaret(*stop) != before) << widgetName(stop) << " does not change when the focus comes";
    }
}

} // namespace

TabRound tabRound(bool forward)
{
    QWidget* start = QApplication::focusWidget();
    TabRound round;
    for (int i = 0; i < 100 && (i == 0 || QApplication::focusWidget() != start); ++i) {
        QWidget* at = QApplication::focusWidget();
        if (!at) {
            ADD_FAILURE() << "the focus went nowhere:" << round.path;
            break;
        }
        const QImage focused = looksBesidesCaret(*at);
        pressTab(forward);
        EXPECT_TRUE(looksBesidesCaret(*at) != focused) << widgetName(at) << " shows no sign of the focus";
        round.stops.append(QApplication::focusWidget());
        round.path += " > " + widgetName(QApplication::focusWidget());
    }
    const bool cameBack = QApplication::focusWidget() == start;
    EXPECT_TRUE(cameBack) << "the focus did not come back:" << round.path;
    if (cameBack)
        checkArrivals(round, forward);
    return round;
}
