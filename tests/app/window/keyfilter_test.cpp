#include "demowidget.h"
#include "keyfilter.h"

#include "core/tesview.h"
#include "support/waitfor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A widget that counts the keys that reach it.
class KeyTarget : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

class KeyFilterTest : public ::testing::Test
{
protected:
    void SetUp() override { target.show(); }
    void TearDown() override { TesView::options.demoMode = false; }

    void mouse(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent e(type, QPointF(5, 5), QPointF(global), button, buttons, modifiers);
        QApplication::sendEvent(&target, &e);
    }
    void key(QEvent::Type type, int code, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent e(type, code, modifiers);
        QApplication::sendEvent(&target, &e);
    }

    KeyTarget target;
};

} // namespace

TEST_F(KeyFilterTest, ControlDigitSwitchesOnceAndIsSwallowed)
{
    KeyFilter filter(0, 0);
    QSignalSpy changes(&filter, &KeyFilter::changeProgram);
    QTest::keyClick(&target, Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 2);
    QTest::keyClick(&target, Qt::Key_0, Qt::ControlModifier);
    QTest::keyClick(&target, Qt::Key_2);
    EXPECT_EQ(changes.count(), 1);
    // Control itself, Control+0 and the bare 2 arrive; Control+2 does not.
    EXPECT_EQ(target.keys, 4);
    EXPECT_FALSE(filter.isControlKeyPressed());
}

TEST_F(KeyFilterTest, KeyAndButtonState)
{
    KeyFilter filter(0, 0);
    key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    key(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(filter.isShiftKeyPressed());
    EXPECT_TRUE(filter.isDelKeyPressed());
    EXPECT_TRUE(KeyState::shift()); // as the editor sees it
    key(QEvent::KeyRelease, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_FALSE(filter.isDelKeyPressed());
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_FALSE(filter.isKeyPressEvent());
    mouse(QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(filter.isLeftClick());
    mouse(QEvent::MouseButtonDblClick, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(filter.isLeftClick());
    EXPECT_TRUE(filter.isLeftDoubleClick());
    EXPECT_TRUE(filter.isMouseClickEvent());
    filter.timerTimeout();
    EXPECT_FALSE(filter.isMouseClickEvent());
}

// The test does not wait out the second: it sets the timer to what is left of it. A timer that
// runs with the full second as its interval has begun it anew (a running timer given a new interval
// starts again); the test reads no clock.
TEST_F(KeyFilterTest, InactivityFiresOnceAndRestartsOnActivity)
{
    KeyFilter idle(0, 0);
    EXPECT_EQ(idle.inactivityTimer(), nullptr);

    KeyFilter filter(1, 5);
    QTimer* timer = filter.inactivityTimer();
    ASSERT_NE(timer, nullptr);
    const auto runsTheFullSecond = [timer] { return timer->isActive() && timer->interval() == 1000; };
    EXPECT_TRUE(runsTheFullSecond());
    QSignalSpy reached(&filter, &KeyFilter::timeout1Reached);
    timer->start(1); // the second is over
    EXPECT_TRUE(TestWait::waitFor([&] { return reached.count() == 1; }));
    EXPECT_FALSE(timer->isActive()); // no input, but the period does not start again
    mouse(QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(runsTheFullSecond());
    timer->start(300); // most of the new second has passed
    mouse(QEvent::MouseMove, {11, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(runsTheFullSecond()) << "the move began the full second anew";
    EXPECT_EQ(reached.count(), 1);
    timer->start(1);
    EXPECT_TRUE(TestWait::waitFor([&] { return reached.count() == 2; }));
}

TEST_F(KeyFilterTest, OverlayBesideThePointerOnlyInDemoMode)
{
    KeyFilter filter(0, 0);
    DemoWidget* demo = filter.demoWidget();
    mouse(QEvent::MouseMove, {100, 200}, Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_FALSE(demo->isVisible());
    EXPECT_TRUE(filter.isShiftKeyPressed()); // the editor sees Shift whatever the mode

    TesView::options.demoMode = true;
    mouse(QEvent::MouseMove, {100, 200}, Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_TRUE(demo->isVisible());
    EXPECT_EQ(demo->pos(), QPoint(115, 185));
    EXPECT_EQ(demo->size(), QSize(30, 30));

    key(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(demo->size(), QSize(30, 30)); // keys alone do not move or redraw it
    mouse(QEvent::MouseButtonPress, {120, 220}, Qt::LeftButton, Qt::LeftButton,
          Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(demo->pos(), QPoint(135, 205));
    EXPECT_EQ(demo->size(), QSize(90, 30)); // mouse, Shift, Ctrl

    mouse(QEvent::MouseButtonRelease, {120, 220}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(demo->isVisible());
}
