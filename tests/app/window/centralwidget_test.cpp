#include "clocktabbar.h"
#include "support/drawntext.h"
#include "support/windowfixture.h"
#include "tabbar.h"

#include "core/customevents.h"

#include <QImage>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QTest>

class CentralWidgetTest : public WindowFixture
{
protected:
    State* named(const QString& name)
    {
        State* s = newProgram();
        s->setFileName(dir.filePath(name + ".tsn"), false);
        s->updateCaption();
        QCoreApplication::processEvents(); // the caption event reaches the main window
        return s;
    }
    QStringList tabs() const
    {
        QStringList texts;
        ClockTabBar* strip = window->centralArea()->tabBar()->strip();
        for (int i = 0; i < strip->count(); ++i)
            texts << strip->tabText(i);
        return texts;
    }
    QTemporaryDir dir;
};

TEST_F(CentralWidgetTest, TabsAreSortedByCaption)
{
    named("Gamma");
    State* alpha = named("Alpha");
    named("Beta");
    EXPECT_EQ(tabs(), QStringList({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(window->currentSheet()->getName(), "Beta");
    alpha->setFileName(dir.filePath("Zeta.tsn"), false);
    alpha->updateCaption();
    QCoreApplication::processEvents(); // the caption event reaches the main window
    EXPECT_EQ(tabs(), QStringList({"Beta", "Gamma", "Zeta"}));
}

// A file's name may hold a line break; the tab has one line, and shows the name on it.
TEST_F(CentralWidgetTest, ANameWithALineBreakShowsOnTheTabsOneLine)
{
    showWindow();
    named("first\nsecond");
    ClockTabBar* strip = window->centralArea()->tabBar()->strip();
    const QRect tab = strip->tabRect(strip->currentIndex());
    QStringList drawn;
    for (const PaintedText& run : paintedTexts(*strip)) {
        if (tab.contains(run.area.center().toPoint())) {
            drawn << run.text;
            EXPECT_TRUE(QRectF(tab).contains(run.area)) << run.text.toStdString();
        }
    }
    EXPECT_EQ(drawn, QStringList("first second"));
}

TEST_F(CentralWidgetTest, ClosingTabsAndTheEmptyArea)
{
    showWindow();
    State* a = named("A");
    State* b = named("B");
    CentralWidget* area = window->centralArea();
    EXPECT_EQ(area->shownWidget(), b->getWidget());
    EXPECT_TRUE(closeByMenu(b));
    EXPECT_EQ(window->currentSheet(), a);
    EXPECT_EQ(area->shownWidget(), a->getWidget());
    EXPECT_FALSE(area->tabBar()->isHidden());
    EXPECT_TRUE(closeByMenu(a));
    EXPECT_EQ(window->currentSheet(), nullptr);
    EXPECT_TRUE(area->tabBar()->isHidden());
}

TEST_F(CentralWidgetTest, ClockShowsRunningAndTime)
{
    State* s = named("Clock");
    ClockTabBar* strip = window->centralArea()->tabBar()->strip();
    const QImage idle = strip->drawClock(s, true).toImage();
    EXPECT_EQ(QColor(idle.pixel(4, 11)), QColor(Qt::white));
    EXPECT_EQ(QColor(idle.pixel(0, 0)).rgb(), strip->background(s, true).rgb());
    EXPECT_NE(strip->background(s, true), strip->background(s, false));
    s->start(nullptr);
    const QImage running = strip->drawClock(s, true).toImage();
    EXPECT_EQ(QColor(running.pixel(4, 11)), QColor(Qt::green));
    s->stop();
}

// The program thread asks for the clocks 25 times a second; hours of that must not pile up
// pictures anywhere.
TEST_F(CentralWidgetTest, RunningClockLeavesNoPicturesBehind)
{
    State* s = named("Clock");
    showWindow();
    ClockTabBar* strip = window->centralArea()->tabBar()->strip();
    s->start(nullptr);
    const auto cycles = [&](int n) {
        for (int i = 0; i < n; ++i) {
            StateProcessorStepEvent step;
            QCoreApplication::sendEvent(window.get(), &step);
            strip->repaint();
        }
    };
    cycles(100);
    // The cache is made small and given a picture that nothing asks for again: pictures added in
    // the cycles push it out once they fill the cache, pictures kept and reused do not.
    const int limitKb = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(64);
    QPixmap marker(16, 16);
    marker.fill(Qt::red);
    const QPixmapCache::Key markerKey = QPixmapCache::insert(marker);
    cycles(3000);
    QPixmap kept;
    EXPECT_TRUE(QPixmapCache::find(markerKey, &kept)) << "the clocks piled up pictures in the pixmap cache";
    QPixmapCache::setCacheLimit(limitKb);
    s->stop();
    QCoreApplication::processEvents(); // the stop event redraws the clock
    EXPECT_EQ(strip->clock(s).toImage(), strip->drawClock(s, true).toImage());
}
