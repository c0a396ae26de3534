/*
 * Checks what a start of the program does before and around its main window: how arguments are
 * parsed, which language and font are chosen, which translations get installed, and how a later
 * start fares with a running instance. The parsing and choice tests compare plain results and need
 * no window. The translation tests change process-wide state (the translations directory, the
 * settings path, the installed translators) and put it back at their end, because other tests run
 * in the same process. The last test plays the running instance itself, on a raw Unix socket,
 * while a second thread runs the later start.
 */
#include "commandline.h"
#include "exitstatus.h"
#include "mainwindow.h"
#include "messageframe.h"
#include "settings.h"
#include "singleinstance.h"
#include "startup.h"
#include "support/globalsguard.h"
#include "support/waitfor.h"

#include "core/tesview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

TEST(CommandLine, OptionsTable)
{
    // Slash and dash forms are mixed on purpose, and a value follows its option after a colon. The
    // one argument that is no option becomes the project file.
    const CommandLine c =
        CommandLine::parse({"/autostart", "/ip:10.0.0.5", "-cod", "-cos", "-kiosk", "-noframe", "/timeout1:30",
                            "/timeout2:5", "/posx:10", "/posy:20", "/width:640", "/height:480", "prog.tsn"});
    EXPECT_EQ(c.action, CommandLine::Run);
    EXPECT_TRUE(c.autostart && c.closeOnDisconnect && c.closeOnStop && c.kiosk && c.noFrame);
    EXPECT_EQ(c.host, "10.0.0.5");
    EXPECT_EQ(c.timeout1, 30u);
    EXPECT_EQ(c.timeout2, 5u);
    EXPECT_EQ(c.posx, 10);
    EXPECT_EQ(c.posy, 20);
    EXPECT_EQ(c.width, 640);
    EXPECT_EQ(c.height, 480);
    EXPECT_EQ(c.projectFile, "prog.tsn");
}

TEST(CommandLine, EdgeCases)
{
    struct Case
    {
        QStringList args;
        CommandLine::Action action;
    };
    // An unknown option decides the outcome even when a valid one follows: "/bogus" before
    // "/version" prints the usage, not the version. Option names are case-sensitive, so
    // "/AUTOSTART" counts as unknown, while no arguments at all is an ordinary run.
    const Case actions[] = {
        {{"/version"}, CommandLine::PrintVersion}, {{"--version"}, CommandLine::PrintVersion},
        {{"-v"}, CommandLine::PrintVersion},       {{"/?"}, CommandLine::PrintUsage},
        {{"-h"}, CommandLine::PrintUsage},         {{"/bogus", "/version"}, CommandLine::PrintUsage},
        {{"/AUTOSTART"}, CommandLine::PrintUsage}, {{}, CommandLine::Run},
    };
    for (const Case& c : actions)
        EXPECT_EQ(CommandLine::parse(c.args).action, c.action) << c.args.join(' ').toStdString();

    EXPECT_EQ(CommandLine::parse({"/ip:host.tsn"}).projectFile, "/ip:host.tsn"); // ".tsn" wins
    EXPECT_TRUE(CommandLine::parse({"/ip:"}).host.isEmpty());
    // Of two files the later one replaces the earlier.
    EXPECT_EQ(CommandLine::parse({"a.tsn", "b.tsn"}).projectFile, "b.tsn");
    // Text that is no number gives 0, and so does -5. 3000000000 is above the largest int,
    // 2147483647, but still fits 32 unsigned bits, and comes out as -1; 99999999999 is above
    // 4294967295 too and gives 0 like the text does.
    const std::pair<const char*, int> posx[] = {
        {"/posx:abc", 0}, {"/posx:-5", 0}, {"/posx:3000000000", -1}, {"/posx:99999999999", 0}, {"/posx:7", 7}};
    for (auto [arg, value] : posx)
        EXPECT_EQ(CommandLine::parse({arg}).posx, value) << arg;
}

TEST(CommandLine, VersionAndUsageTexts)
{
    EXPECT_EQ(CommandLine::versionLine(), "Tesvaron View 1.7 20090720\n");
    const QStringList usage = CommandLine::usageText().split('\n');
    EXPECT_EQ(usage.at(0), "Tesvaron View");
    EXPECT_EQ(usage.at(1), "usage: tesview [OPTION] [FILE]");
    EXPECT_TRUE(usage.at(2).startsWith("example: tesview /autostart /ip:"));
    EXPECT_TRUE(usage.at(3).isEmpty());
    EXPECT_EQ(usage.size(), 19); // 18 lines and the final line end
}

TEST(StartUp, LanguageRuleAndFonts)
{
    struct Case
    {
        const char* locale;
        const char* stored;
        const char* load;
    };
    // A stored language goes before the locale: de_DE with fr stored loads fr, and en_US with de
    // stored loads de.
    const Case cases[] = {
        {"de_DE", "", "de"}, {"de_DE", "fr", "fr"}, {"de_DE", "en", ""}, {"en_US", "de", "de"},
        {"C", "de", "de"},   {"en_US", "", ""},     {"C", "", "C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalogueLanguage(c.locale, c.stored), QString(c.load)) << c.locale << " " << c.stored;
    // Tahoma is preferred to Arial whatever their order in the list, and helvetica is the answer
    // when neither is installed.
    EXPECT_EQ(chooseFontFamily({"Arial", "Tahoma"}), "Tahoma");
    EXPECT_EQ(chooseFontFamily({"DejaVu Sans", "Arial"}), "Arial");
    EXPECT_EQ(chooseFontFamily({"DejaVu Sans"}), "helvetica");
}

TEST(StartUp, ToolkitCatalogueMakesStandardTextsGerman)
{
    // With no catalogue of the toolkit's beside ours, the one installed with the toolkit is used.
    const QString ours = TesView::TRANSLATIONSDIR;
    QTemporaryDir empty;
    TesView::TRANSLATIONSDIR = empty.path();
    QTranslator toolkit;
    // A language that has no catalogue in either place must be reported as not loaded, so the
    // fallback cannot pass for a success.
    EXPECT_FALSE(loadToolkitCatalogue(toolkit, QStringLiteral("xx")));
    ASSERT_TRUE(loadToolkitCatalogue(toolkit, QStringLiteral("de")));
    QCoreApplication::installTranslator(&toolkit);

    // The box and the file dialog are built after the translator is installed, so their standard
    // texts are looked up through it.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), "&Ja");
    EXPECT_EQ(box.button(QMessageBox::No)->text().toStdString(), "&Nein");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().toStdString(), "Abbrechen");
    QFileDialog files;
    // A native file dialog has no child widgets to search; the label exists only in the toolkit's
    // own dialog.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QLabel* name = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), "Datei&name:");
    // Menus show their shortcuts in the catalogue's key names, as the German texts write them.
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Space")).toString(QKeySequence::NativeText).toStdString(),
              "Strg+Leertaste");

    QCoreApplication::removeTranslator(&toolkit);
    TesView::TRANSLATIONSDIR = ours;
}

// Deutsch chosen in the Languages menu is in the settings file; the next start is German whatever
// the system's locale.
TEST(StartUp, ChosenLanguageTakesEffectWhateverTheLocale)
{
    GlobalsGuard guard;
    // The path is kept here and put back by hand on the last line. Until then the settings come
    // from a file in a temporary directory, not from the person's own.
    const QString ini = iniFile;
    QTemporaryDir home;
    iniFile = home.filePath(QStringLiteral(".tesview.ini"));
    QFile settings(iniFile);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("<?xml version=\"1.0\"?>\n<Settings><Language>de</Language></Settings>\n");
    // Closing flushes the buffered text to disk, so that loadSettings reads the whole file.
    settings.close();
    SettingsRecord record;
    ASSERT_TRUE(loadSettings(record));
    TesView::TRANSLATIONSDIR = QStringLiteral(TESVIEW_BIN_DIR "/../translations");

    // Block types keep the names they were first built with, and the tests after this one in the
    // process expect English ones: they are built before German is installed.
    delete new MainWindow(false, 0, 0);
    QTranslator toolkit;
    // The locale passed in is C, so German can come only from the stored setting.
    installCatalogues(*static_cast<QApplication*>(QCoreApplication::instance()), toolkit, QStringLiteral("C"));
    EXPECT_EQ(TesView::currentLanguage.toStdString(), "de");
    {
        // The window has a block of its own so that it is destroyed before the translators are
        // removed below.
        MainWindow window(false, 0, 0);
        window.resize(TesView::options.windowWidth, TesView::options.windowHeight); // the default size
        window.show();
        ASSERT_TRUE(TestWait::windowExposed(&window));
        // The palette's title is not cut short beside its buttons.
        QDockWidget* dock = window.paletteDock();
        EXPECT_EQ(dock->windowTitle().toStdString(), "Funktionsbaustein-Bibliothek");
        // The style is asked how much room a title has in a dock of this width. Marking it
        // closable and floatable takes off the space of the two buttons, and twice the font's
        // descent is taken off as a margin: a descent of 4 would cost 8 pixels. elidedText returns
        // its text unchanged only if it fits.
        QStyleOptionDockWidget title;
        title.initFrom(dock);
        title.rect = QRect(0, 0, dock->width(), dock->fontMetrics().height());
        title.title = dock->windowTitle();
        title.closable = title.floatable = true;
        const int room = dock->style()->subElementRect(QStyle::SE_DockWidgetTitleBarText, &title, dock).width()
            - 2 * dock->fontMetrics().descent();
        EXPECT_EQ(dock->fontMetrics().elidedText(dock->windowTitle(), Qt::ElideRight, room), dock->windowTitle())
            << dock->width();
        QStringList menus;
        for (QAction* a : window.menuBar()->actions())
            menus << a->text();
        EXPECT_EQ(menus.first().toStdString(), "&Datei");
        EXPECT_TRUE(menus.contains(QStringLiteral("&Bearbeiten"))) << menus.join(' ').toStdString();
    }
    QCoreApplication::removeTranslator(&TesView::translator());
    QCoreApplication::removeTranslator(&toolkit);
    iniFile = ini;
}

// The running instance answers a later start's wake-up and then ends, as a run that is closing
// does: the start's file was taken by nobody, and the start says so in its status instead of
// ending as one that handed it over.
TEST(StartUp, AFileNoInstanceTookFailsTheLaterStart)
{
    QTemporaryDir sockets;
    ASSERT_TRUE(sockets.isValid());
    const QString id = QStringLiteral("Hand-over test");
    // This temporary instance only supplies the socket name. The thread below uses the same id and
    // directory and therefore looks for the same name.
    const QByteArray native = QFile::encodeName(SingleInstance(id, sockets.path()).serverName());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less leaves room for the terminating zero, which the zero-initialised address
    // already holds.
    ASSERT_LT(size_t(native.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Listening starts before the thread does, so the later start finds an instance to connect to.
    ASSERT_EQ(::listen(listener, 4), 0);

    std::atomic<bool> done{false};
    std::optional<int> status;
    std::thread later([&] {
        SingleInstance start(id, sockets.path());
        status = handOverToRunningInstance(start, {QStringLiteral("/nowhere/late.tsn")});
        done = true;
    });
    pollfd waiting{listener, POLLIN, 0};
    // The wait has a limit, so a start that never connects fails the test instead of hanging it in
    // accept.
    const bool knocked = ::poll(&waiting, 1, int(TestWait::patience.count())) == 1;
    // One connection is taken; then the listener is closed and its name removed, so a further
    // attempt finds nobody.
    const int peer = knocked ? ::accept(listener, nullptr, nullptr) : -1;
    ::close(listener);
    ::unlink(native.constData());
    const QByteArray wakeUp = MessageFrame::encode(QStringLiteral("Wake up!"));
    QByteArray frame(wakeUp.size(), '\0');
    // MSG_WAITALL collects the whole frame even if it arrives in pieces. Without a peer nothing is
    // received and read stays false.
    const bool read = peer >= 0 && ::recv(peer, frame.data(), size_t(frame.size()), MSG_WAITALL) == frame.size();
    if (read)
        (void)::send(peer, &MessageFrame::kAcknowledge, 1, MSG_NOSIGNAL);
    (void)TestWait::waitFor([&] { return done.load(); });
    // The join comes before the assertions: an ASSERT that returned with the thread still joinable
    // would end the whole process. It also makes status readable here without a lock.
    later.join();
    if (peer >= 0)
        ::close(peer);
    ASSERT_TRUE(read);
    EXPECT_EQ(frame, wakeUp);
    EXPECT_EQ(status, std::optional<int>(ExitStatus::LoadFailed));
}
