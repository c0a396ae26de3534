// A status text stays until the next one: opening a menu and moving over its entries, which
// report their (empty) status tips, must not take it away.
#include "support/windowfixture.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

namespace {

// What the status bar shows: a temporary message covers the status text while it lasts.
QString shownStatus(QMainWindow& window)
{
    QStatusBar* bar = window.statusBar();
    if (!bar->currentMessage().isEmpty())
        return bar->currentMessage();
    QStringList shown;
    // The bar's own labels: the rates sit inside a display of their own.
    for (QLabel* label : bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->isVisible() && !label->text().isEmpty())
            shown << label->text();
    }
    return shown.join(QLatin1Char('|'));
}

} // namespace

TEST_F(WindowFixture, StatusTextOutlivesAMenu)
{
    showWindow();
    window->setStatusText(QStringLiteral("Connected to 127.0.0.1."));
    QMenu* file = openMenu({"File"});
    ASSERT_NE(file, nullptr);
    QTest::keyClick(file, Qt::Key_Down);
    QTest::keyClick(file, Qt::Key_Down);
    QTest::keyClick(file, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(shownStatus(*window).toStdString(), "Connected to 127.0.0.1.");
}
