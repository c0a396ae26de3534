// Names from files, file names, the robot link and a person's typing show as they are written in
// the message boxes and the status bar: never read as markup, "&" as "&", and a long name broken
// into lines so that its box lies inside the screen.
#include "comcenter.h"
#include "ipaddressinput.h"
#include "support/refusedfiles.h"
#include "support/windowfixture.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWindow>

#include <functional>

namespace {

// What a person reads on a label: markup, where the label takes its text for some, is read as the
// toolkit draws it.
QString shownText(const QLabel* label)
{
    const bool markup = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!markup)
        return label->text();
    QTextDocument drawn;
    drawn.setHtml(label->text());
    return drawn.toPlainText();
}

// A shown text, and the place it takes in the room it has. A place with the room of one line may
// shorten its text: whole is then the text it stands for.
struct Seen
{
    QString text;
    QRect area;
    QRect room;
    QString whole;
};

// Whether shown is whole, or whole with a part of its middle left out for "…".
bool showsWhole(const QString& shown, const QString& whole)
{
    if (shown == whole)
        return true;
    const qsizetype gap = shown.indexOf(QChar(0x2026));
    return gap > 0 && gap < shown.size() - 1 && shown.size() <= whole.size() && whole.startsWith(shown.left(gap))
        && whole.endsWith(shown.mid(gap + 1));
}

Seen seenBox(QMessageBox* box)
{
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return {label ? shownText(label) : QString(), box->frameGeometry(), box->screen()->availableGeometry(), QString()};
}

// The names tried in every place: one that looks like markup and one of 256 characters. Where the
// name is a path, its slashes part its folders; where it must be one file's name, it has none.
struct Name
{
    const char* what;
    QString asPath;
    QString asFileName;
};

const Name NAMES[] = {
    {"markup", QStringLiteral("<b>x</b> & <i>y"), QStringLiteral("<b>x & <i>y")},
    {"256 characters", QString(150, QLatin1Char('l')) + QLatin1Char('/') + QString(105, QLatin1Char('m')),
     QString(251, QLatin1Char('n'))},
};

class ShownNamesTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        saved = {TesView::LANGUAGES, TesView::currentLanguage, TesView::TRANSLATIONSDIR};
        TesView::LANGUAGES = {{"en", "English"}};
        for (const Name& name : NAMES)
            TesView::LANGUAGES.insert(name.asPath, QString::fromLatin1(name.what));
        TesView::currentLanguage = "en";
        TesView::TRANSLATIONSDIR = dir.path();
        com.setImagePort(0);
        TesView::comCenter = &com;
        WindowFixture::SetUp();
        showWindow();
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        TesView::comCenter = nullptr;
        std::tie(TesView::LANGUAGES, TesView::currentLanguage, TesView::TRANSLATIONSDIR) = saved;
    }

    // The file's path in the test's folder, its folders made.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void openByMenu(const QString& path)
    {
        answerNextModal<QFileDialog>([path](QFileDialog* files) { chooseFile(files, path); });
        chooseEntry({"File"}, "Open");
    }

    // The warning the window shows without blocking, read and closed.
    Seen takeWarning()
    {
        Seen seen;
        EXPECT_TRUE(TestWait::waitFor([&] {
            for (QMessageBox* box : window->findChildren<QMessageBox*>()) {
                if (box->isVisible() && seen.text.isEmpty()) {
                    seen = seenBox(box);
                    box->close();
                }
            }
            return !seen.text.isEmpty();
        }));
        return seen;
    }

    // The next modal message box, read and closed with the button.
    PendingAnswer readNextBox(Seen* seen, const QString& button)
    {
        return answerNextModal<QMessageBox>([seen, button](QMessageBox* box) {
            *seen = seenBox(box);
            clickButton(box, button);
        });
    }

    QTemporaryDir dir;
    ComCenter com;
    std::tuple<QMap<QString, QString>, QString, QString> saved;
};

using Show = std::function<Seen(const Name&)>;

} // namespace

// What each place shows for the name: the name as written (the lines it was broken into joined
// again), inside the room the place has.
TEST_F(ShownNamesTest, MessagesAndTheStatusBarShowNamesAsWritten)
{
    struct Place
    {
        const char* what;
        Show show;
        // The name as it reaches the place.
        QString (*nameOf)(const Name&);
    };
    const auto asPath = [](const Name& n) { return n.asPath; };
    const auto asFileName = [](const Name& n) { return n.asFileName; };
    // The address field drops the spaces a person types.
    const auto asAddress = [](const Name& n) { return QString(n.asPath).remove(QLatin1Char(' ')); };
    const Place places[] = {
        {"File > Open of a file that does not load",
         [this](const Name& n) {
             openByMenu(write(n.asPath + ".tsn", "<model type=\"state\"><node"));
             return takeWarning();
         },
         asPath},
        {"Save As onto an existing file: the replace question",
         [this](const Name& n) {
             const QString existing = write(n.asPath + ".tsn", "old");
             newProgram();
             Seen seen;
             answerNextModal<QFileDialog>([&, this](QFileDialog* files) {
                 readNextBox(&seen, "No");
                 answerNextModal<QFileDialog>([](QFileDialog* again) { clickButton(again, "Cancel"); });
                 chooseFile(files, existing);
             });
             chooseEntry({"File"}, "Save As");
             return seen;
         },
         asPath},
        {"a chart whose program is missing",
         [this](const Name& n) {
             openByMenu(write(QString::fromLatin1(n.what) + " chart.tsn",
                              chartRunning((n.asPath + " gone.tsn").toHtmlEscaped().toUtf8())));
             return takeWarning();
         },
         asPath},
        {"a value reader whose file cannot be read",
         [this](const Name& n) {
             const QByteArray reader = "<model type=\"state\" sizex=\"1000\" sizey=\"700\">\n"
                                       "  <node id=\"1\" maintype=\"53\" subtype=\"0\">\n"
                                       "    <name>Player</name>\n    <param name=\"filename\">"
                 + dir.filePath(n.asPath + ".txt").toHtmlEscaped().toUtf8()
                 + "</param>\n    <workspace><position x=\"60\" y=\"96\"/></workspace>\n"
                   "    <slots nleft=\"0\" nright=\"1\" ntop=\"0\" nbottom=\"0\"/>\n  </node>\n</model>\n";
             openByMenu(write(QString::fromLatin1(n.what) + " reader.tsn", reader));
             QTest::mouseClick(window->toolbar()->startButton(), Qt::LeftButton);
             const Seen seen = takeWarning();
             State::stopAll();
             return seen;
         },
         asPath},
        {"a language whose catalogue is missing",
         [this](const Name& n) {
             Seen seen;
             readNextBox(&seen, "OK");
             chooseEntry({"Extras", "Languages"}, QString::fromLatin1(n.what));
             return seen;
         },
         asPath},
        {"closing a chart: the question about its programs",
         [this](const Name& n) {
             write("p.tsn", "<model type=\"state\" sizex=\"1000\" sizey=\"700\"/>\n");
             openByMenu(write(n.asFileName + ".tsn", chartRunning("p.tsn")));
             Seen seen;
             readNextBox(&seen, "No");
             chooseEntry({"File"}, "Close");
             return seen;
         },
         asFileName},
        {"the status bar: a robot address that cannot be looked up",
         [this](const Name& n) {
             QStatusBar* bar = window->statusBar();
             const QRect before = bar->geometry();
             auto* combo = window->toolbar()->findChild<IpComboBox*>();
             combo->setFocus();
             combo->clearEditText();
             QTest::keyClicks(combo, n.asPath);
             QTest::keyClick(combo, Qt::Key_Return);
             auto* label = bar->findChild<QLabel*>(QStringLiteral("statusText"));
             EXPECT_TRUE(TestWait::waitFor([&] { return label->text().startsWith("DNS lookup of"); }))
                 << label->text().toStdString();
             QApplication::processEvents();
             EXPECT_EQ(bar->geometry(), before) << "the bar keeps its place and height";
             const QString shown = shownText(label);
             const QRect room(label->mapTo(window.get(), label->contentsRect().topLeft()),
                              label->contentsRect().size());
             const QRect drawn(room.topLeft(), QSize(label->fontMetrics().horizontalAdvance(shown), room.height()));
             return Seen{shown, drawn, room,
                         "DNS lookup of " + QString(n.asPath).remove(QLatin1Char(' ')) + " failed."};
         },
         asAddress},
    };
    for (const Place& place : places) {
        for (const Name& name : NAMES) {
            SCOPED_TRACE(std::string(place.what) + ", " + name.what);
            const Seen seen = place.show(name);
            const QString written = place.nameOf(name);
            const QString shown = QString(seen.text).remove(QLatin1Char('\n'));
            if (seen.whole.isEmpty())
                EXPECT_TRUE(shown.contains(written)) << seen.text.toStdString();
            else
                EXPECT_TRUE(seen.whole.contains(written) && showsWhole(shown, seen.whole)) << shown.toStdString();
            EXPECT_TRUE(seen.room.contains(seen.area))
                << "shown at " << seen.area.x() << "," << seen.area.y() << " " << seen.area.width() << "x"
                << seen.area.height() << " in " << seen.room.width() << "x" << seen.room.height();
        }
    }
}

// A window's title shows a name with "[*]" as written, where the toolkit would take "[*]" for the
// title's modified mark and drop it.
TEST_F(ShownNamesTest, WindowTitlesShowNamesAsWritten)
{
    const QString name = QStringLiteral("a [*] b");
    write(name + ".tsn", "<model type=\"state\" sizex=\"1000\" sizey=\"700\"/>\n");
    openByMenu(write("chart.tsn", chartRunning((name + ".tsn").toUtf8())));
    clickTab(*window, name);
    ASSERT_NE(window->currentSheet(), nullptr) << "the chart did not open";
    ASSERT_EQ(window->currentSheet()->getName(), name);
    const struct
    {
        const char* entry;
        const char* button;
    } places[] = {{"Properties", "Cancel"}, {"Save As", "Cancel"}, {"Close", "OK"}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.entry);
        QString title;
        answerNextModal([&title, &place](QWidget* dialog) {
            title = dialog->windowHandle()->title();
            clickButton(dialog, place.button);
        });
        chooseEntry({"File"}, place.entry);
        EXPECT_TRUE(title.contains(name)) << title.toStdString();
    }
    EXPECT_EQ(window->currentSheet()->getName(), name) << "the chart holds the program";
}
