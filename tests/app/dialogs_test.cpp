/*
 * Checks the splash screen and the about dialog mostly by their pixels: widgets are grabbed into
 * images and compared with each other or with the bare background picture, area by area. A
 * translator that prefixes each text tells texts looked up in a catalogue from those kept in the
 * source language. Window behaviour, geometry and the dialog result are checked directly.
 */
#include "aboutdialog.h"
#include "core/tesview.h"
#include "splashscreen.h"
#include "support/waitfor.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Marks every text it is asked for, so a test sees which texts went through a catalogue.
class MarkingTranslator : public QTranslator
{
public:
    // A translator without a loaded file counts as empty, and installTranslator would then send no
    // LanguageChange event.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override
    {
        return QStringLiteral("[de] ") + QString::fromUtf8(source);
    }
};

// Where the version text lies on the picture, clear of the "Loading ..." line and the Done button.
const QRect kVersionArea(190, 240, 210, 26);
// Shares rows 262 to 265 with kVersionArea but no pixel: this area ends at column 149, that one
// starts at 190.
const QRect kLoadingArea(0, 262, 150, 20);

QImage picture()
{
    return QImage(QStringLiteral(":/images/splashscreen.png")).convertToFormat(QImage::Format_RGB32);
}

// Converted to the same format as picture(), so that comparing the two compares pixels.
QImage shot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Dialogs, VersionTextCarriesTheVersionNumbers)
{
    EXPECT_EQ(SplashScreen::versionText(), QStringLiteral("Version 1.7 Build 20090720"));
}

TEST(Dialogs, SplashTextLeavesThePaintersFontAlone)
{
    QImage image(400, 313, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QFont font(QStringLiteral("Courier"), 31, QFont::Light, true);
    painter.setFont(font);
    SplashScreen::splashText(&painter);
    EXPECT_EQ(painter.font(), font);
    painter.end();
    EXPECT_NE(image.copy(kVersionArea), QImage(kVersionArea.size(), QImage::Format_RGB32)) << "something was drawn";
}

TEST(Dialogs, SplashShowsBothLinesInTheSourceLanguageEvenAfterACatalogueArrives)
{
    ASSERT_FALSE(picture().isNull());
    SplashScreen splash;
    ASSERT_EQ(splash.size(), QSize(400, 313));
    const QImage before = shot(splash);
    // Proves that both lines are drawn at all; without that, the comparison of before and after
    // would also pass on a splash with no text.
    EXPECT_NE(before.copy(kVersionArea), picture().copy(kVersionArea));
    EXPECT_NE(before.copy(kLoadingArea), picture().copy(kLoadingArea));

    MarkingTranslator translator;
    QApplication::installTranslator(&translator);
    // Grabbing paints the widget again, so a text looked up while painting would now carry the
    // mark.
    const QImage after = shot(splash);
    QApplication::removeTranslator(&translator);
    EXPECT_EQ(after, before);
}

// The splash screen goes as soon as the main window is on the screen, and at once when it already is.
TEST(Dialogs, SplashClosesWhenTheWindowIsShown)
{
    SplashScreen splash;
    splash.show();
    QWidget window;
    splash.closeWhenShown(&window);
    // Gives a close that was wrongly queued the chance to happen before the splash is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(splash.isVisible()) << "the window is not shown yet";
    window.show();
    ASSERT_TRUE(TestWait::windowExposed(&window));
    EXPECT_FALSE(splash.isVisible());

    SplashScreen second;
    second.show();
    second.closeWhenShown(&window);
    // No events are processed in between, so the close has to happen inside closeWhenShown itself.
    EXPECT_FALSE(second.isVisible());
}

TEST(Dialogs, AboutShowsTheSplashVersionTextInTheSamePlace)
{
    SplashScreen splash;
    AboutDialog about;
    EXPECT_EQ(shot(about).copy(kVersionArea), shot(splash).copy(kVersionArea));
}

TEST(Dialogs, AboutIsAFixedPictureWithACentredFlatDoneButton)
{
    TesView::CAPTION = QStringLiteral("TESVARON\u00ae View");
    MarkingTranslator translator;
    QApplication::installTranslator(&translator);
    AboutDialog about;
    // Removed before the checks, so the mark on the button shows a text fetched during
    // construction and kept since.
    QApplication::removeTranslator(&translator);

    EXPECT_EQ(about.windowTitle(), TesView::CAPTION);
    EXPECT_EQ(about.minimumSize(), QSize(400, 313));
    EXPECT_EQ(about.maximumSize(), QSize(400, 313));
    QPushButton* done = about.doneButton();
    EXPECT_EQ(done->text(), QStringLiteral("[de] Done")) << "built after the catalogues: translated";
    EXPECT_TRUE(done->isFlat());
    // Integer division rounds down: a button 81 wide would sit at x = 159, from 319 / 2.
    EXPECT_EQ(done->x(), (400 - done->width()) / 2);
    EXPECT_EQ(done->y() + done->height(), 313 - 5);

    about.show();
    // A fresh dialog's result is already 0; starting from 7 makes the 0 below come from the click.
    about.setResult(7);
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_EQ(about.result(), 0);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
