#include "startup.h"

#include "blocktypetable.h"
#include "cameracenter.h"
#include "comcenter.h"
#include "commandline.h"
#include "editorsetup.h"
#include "exitstatus.h"
#include "filehistory.h"
#include "kasttoplevel.h"
#include "keyboardfocus.h"
#include "keyfilter.h"
#include "kivdialoghelper.h"
#include "kivdialogupdateevent.h"
#include "kivimagecache.h"
#include "kivwidget.h"
#include "mainwindow.h"
#include "opcclient.h"
#include "opcdialog.h"
#include "options.h"
#include "pixelkernels.h"
#include "qtetrix.h"
#include "robotio.h"
#include "rootchildparser.h"
#include "screenfit.h"
#include "settings.h"
#include "singleinstance.h"
#include "splashscreen.h"
#include "startupwarmup.h"
#include "toolbarbutton.h"
#include "windowactivator.h"
#include "windowplacement.h"

#include "core/customevents.h"
#include "core/keptcopy.h"
#include "core/tesview.h"
#include "sheet/state.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <optional>

// What the OPC client takes, the settings file keeps and reads back.
static_assert(OPCClient::MAXITEM <= RootChildParser::MAXVALUE);

namespace {

const char* const APPLICATIONID = "Kalvo Lernova Tesvaron View";
constexpr int MESSAGETIMEOUT = 5000;

void print(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

void setFonts(QApplication& app)
{
    const int pointSize = app.font().pointSize();
    TesView::FONTFAMILY = chooseFontFamily(QFontDatabase::families());
    app.setFont(QFont(TesView::FONTFAMILY, pointSize));
}

} // namespace

// The running instance has a current directory of its own: names go over as absolute ones.
std::optional<int> handOverToRunningInstance(SingleInstance& instance, const QStringList& arguments)
{
    if (!instance.sendMessage(QStringLiteral("Wake up!"), MESSAGETIMEOUT))
        return std::nullopt;
    print(QStringLiteral("An instance of Tesvaron View is already running.\n"));
    int status = ExitStatus::Normal;
    for (const QString& arg : arguments) {
        if (!arg.endsWith(QLatin1String(".tsn")))
            continue;
        const QString name = QFileInfo(arg).absoluteFilePath();
        if (!instance.sendMessage(name, MESSAGETIMEOUT)) {
            std::fprintf(stderr, "The running instance of Tesvaron View did not take %s; it was not opened.\n",
                         qPrintable(name));
            status = ExitStatus::LoadFailed;
        }
    }
    return status;
}

namespace {

// Two quick starts may both get past the first test; the one that loses the socket hands over.
// The exit status when this start handed its files over and ends.
std::optional<int> listenOrHandOver(SingleInstance& instance, const QStringList& arguments)
{
    if (instance.listen() == SingleInstance::ListenResult::AnotherInstance) {
        if (const std::optional<int> status = handOverToRunningInstance(instance, arguments))
            return status;
        // Its socket stays its own: this start runs beside it and later starts still reach it.
        std::fputs("An instance of Tesvaron View is running but does not answer; this one runs on its own and "
                   "does not receive the files of later starts.\n",
                   stderr);
    }
    if (instance.metForeignSocket())
        std::fputs("Another user's program listened where Tesvaron View's running instance is found; it was sent "
                   "nothing, and this instance runs with its own window.\n",
                   stderr);
    return std::nullopt;
}

} // namespace

void receiveLaterStarts(MainWindow& window, SingleInstance& instance)
{
    QObject::connect(&instance, &SingleInstance::messageReceived, &window,
                     qOverload<const QString&>(&MainWindow::open));
    instance.startReceiving();
}

void installCatalogues(QApplication& app, QTranslator& qtTranslator, const QString& locale)
{
    const QString systemLanguage = locale.section(QLatin1Char('_'), 0, 0);
    std::fprintf(stderr, "%s\n%s\n%s\n%s\n", qPrintable(locale), qPrintable(TesView::codeLanguage),
                 qPrintable(TesView::currentLanguage), qPrintable(systemLanguage));
    const QString wanted = catalogueLanguage(locale, TesView::currentLanguage);
    if (!wanted.isEmpty()) {
        if (TesView::translator().load(wanted, TesView::TRANSLATIONSDIR)) {
            TesView::currentLanguage = wanted;
            app.installTranslator(&TesView::translator());
        } else {
            TesView::currentLanguage = QStringLiteral("en");
        }
    }
    if (loadToolkitCatalogue(qtTranslator, TesView::currentLanguage))
        app.installTranslator(&qtTranslator);
}

namespace {

void applyGeometry(const CommandLine& c)
{
    if (c.posx >= 0)
        TesView::options.windowX = c.posx;
    if (c.posy >= 0)
        TesView::options.windowY = c.posy;
    if (c.width >= 0)
        TesView::options.windowWidth = c.width;
    if (c.height >= 0)
        TesView::options.windowHeight = c.height;
}

// The host history and the image port go back to the robot link.
void restoreLinkSettings(ComCenter& com, const SettingsRecord& record)
{
    for (auto it = record.hosts.crbegin(); it != record.hosts.crend(); ++it)
        com.addHostname(*it);
    if (record.imagePort)
        com.setImagePort(*record.imagePort);
}

// The globals main creates, deleted in a fixed order when the run ends: the robot link first, the
// main window before the image cache whose images its programs hold.
struct GlobalObjects
{
    std::unique_ptr<KIVImageCache> imageCache;
    std::unique_ptr<CameraCenter> cameraCenter;
    std::unique_ptr<ComCenter> comCenter;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<FileHistory> fileHistory;
    std::unique_ptr<KeyFilter> keyFilter;

    ~GlobalObjects()
    {
        TesView::comCenter = nullptr;
        RobotExchange::install(nullptr);
        RobotIo::install(nullptr);
        comCenter.reset();
        TesView::cameraCenter = nullptr;
        cameraCenter.reset();
        // Programs still open hold images of the cache: they go with the main window first.
        mainWindow.reset();
        TesView::imageCache = nullptr;
        KIVDialogHelper::setImageCache(nullptr);
        imageCache.reset();
        TesView::fileHistory = nullptr;
        TesView::keyFilter = nullptr;
        keyFilter.reset();
        // Last: the programs that use the client have stopped and gone, and the settings are saved.
        if (opcClient)
            OPCClient::deinit();
    }

    bool opcClient = false;
};

// Loads the project file of the command line; false when it cannot be loaded.
bool loadCommandLineFile(MainWindow& window, const CommandLine& c)
{
    if (c.projectFile.isEmpty())
        return true;
    const QString fileName = c.projectFile;
    QDir::setCurrent(QFileInfo(fileName).absolutePath());
    QString reason;
    const int kind = window.load(fileName, &reason);
    if (kind < 0) {
        if (reason.isEmpty())
            qWarning("Error loading %s", qPrintable(QFileInfo(fileName).fileName()));
        else
            qWarning("Error loading %s: %s", qPrintable(QFileInfo(fileName).fileName()), qPrintable(reason));
        // A save cut short while it wrote the file in place left its old contents there.
        const QList<KeptCopy::Found> copies = KeptCopy::copiesOf(QFileInfo(fileName).absoluteFilePath());
        for (const KeptCopy::Found& copy : copies) {
            if (copy.madeOf.isEmpty())
                qWarning("A copy of its earlier contents is kept in %s", qPrintable(copy.path));
            else
                qWarning("A copy made of %s is kept in %s", qPrintable(copy.madeOf), qPrintable(copy.path));
        }
        // A copy's name does not end in ".tsn", the only names TesView opens.
        if (!copies.isEmpty())
            qWarning("To get the program back, copy %s to a name ending in .tsn and open that.",
                     copies.size() == 1 ? "it" : "one of them");
        return false;
    }
    if (c.closeOnStop && kind == 0)
        window.setCloseOnStateStop(true);
    if (c.closeOnStop && kind == 1)
        window.setCloseOnChartStop(true);
    return true;
}

// An unattended caller sees only the status: the status bar's reason goes with it.
void reportLinkFailure(const MainWindow& window, const ComCenter& com)
{
    if (!window.linkFailure().isEmpty())
        qWarning("Connection to %s failed: %s", qPrintable(com.hostname()), qPrintable(window.linkFailure()));
}

} // namespace

void showMainWindow(MainWindow& window)
{
    ApplicationOptions& o = TesView::options;
    const QPoint pos(o.windowX, o.windowY);
    const QRect available = availableGeometryAt(pos);
    // Below its smallest size the toolkit would enlarge the window after it was placed, past the edge.
    const QSize size = QSize(o.windowWidth, o.windowHeight).expandedTo(window.minimumSizeHint());
    // The place is the frame's, as pos() gives it at the close. Only a window not yet created is
    // placed by its frame: a move after that places its inner area, and the title bar went above
    // the screen. The frame is not known yet and counts as none.
    QRect shown = available.isEmpty() ? QRect(pos, size) : fitWindowGeometry(pos, size, QMargins(), available);
    window.resize(shown.size());
    window.move(shown.topLeft());
    // A platform that draws the frame itself knows it once the native window exists; a window
    // manager's comes later, and ScreenFit brings the whole frame onto the screen then.
    (void)window.winId();
    if (!available.isEmpty())
        shown = fitWindowGeometry(window.pos(), window.size(), frameMargins(window), available);
    if (shown != QRect(window.pos(), window.size())) {
        window.resize(shown.size());
        window.move(shown.topLeft());
    }
    // The settings keep this place, not the wanted one: a run that quits without the window's close
    // handling would store the wanted one, and the next plain start would be off the screen again.
    o.windowX = shown.x();
    o.windowY = shown.y();
    o.windowWidth = shown.width();
    o.windowHeight = shown.height();
    ScreenFit::keep(&window);
    if (o.maximized)
        window.showMaximized();
    else
        window.show();
    // Without a window manager no window has the keys until one takes them: they go to whatever
    // lies under the pointer, and the toolkit, which never saw them come, runs no shortcut there, not
    // even Ctrl+Space. Keys nobody holds the window takes.
    if (!KeyboardFocus::elsewhere())
        window.activateWindow();
}

void restoreOpcSettings(OPCClient& client, const OpcSettings& opc)
{
    if (opc.lastServer)
        client.setLastServer(*opc.lastServer);
    if (opc.ports.isEmpty())
        return;
    OPCClient::Configuration configuration;
    for (auto it = opc.ports.cbegin(); it != opc.ports.cend(); ++it)
        configuration.insert(OPCClient::PortId_t(it.key()), it.value());
    client.setConfiguration(configuration);
}

OpcSettings opcSettings(const OPCClient& client)
{
    OpcSettings opc;
    opc.lastServer = client.lastServer();
    const OPCClient::Configuration configuration = client.configuration(OPCClient::Current);
    for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
        opc.ports.insert(it.key(), it.value());
    return opc;
}

// A language the user chose holds whatever the system's locale: the Languages menu promised it for
// the next start. Only without a choice does the system's language count.
QString catalogueLanguage(const QString& localeName, const QString& storedLanguage)
{
    if (!storedLanguage.isEmpty())
        return storedLanguage == TesView::codeLanguage ? QString() : storedLanguage;
    const QString systemLanguage = localeName.section(QLatin1Char('_'), 0, 0);
    return systemLanguage == TesView::codeLanguage ? QString() : systemLanguage;
}

bool loadToolkitCatalogue(QTranslator& translator, const QString& language)
{
    const QString name = QStringLiteral("qt_%1").arg(language);
    return translator.load(name, TesView::TRANSLATIONSDIR)
        || translator.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString chooseFontFamily(const QStringList& families)
{
    for (const char* family : {"Tahoma", "Arial"}) {
        if (families.contains(QLatin1String(family)))
            return QLatin1String(family);
    }
    return QStringLiteral("helvetica");
}

void endRunOnClose(MainWindow& window, SingleInstance& instance)
{
    // Not the toolkit's last-window rule: that kept the run going while a game's window was open,
    // and its own quit would come after ours.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &MainWindow::closeAccepted, &instance, [&instance] {
        instance.close();
        QCoreApplication::exit(ExitStatus::Normal);
    });
}

void installGameLauncher()
{
    ToolbarButton::setGameLauncher([](ToolbarButton::Game game) -> QWidget* {
        if (game == ToolbarButton::FallingBlocks)
            return new QTetrix(nullptr);
        return new KAstTopLevel(nullptr);
    });
}

int runTesView(QApplication& app)
{
    const QStringList arguments = app.arguments().mid(1);
    SingleInstance instance(QString::fromLatin1(APPLICATIONID));
    if (const std::optional<int> status = handOverToRunningInstance(instance, arguments))
        return *status;
    TesView::CAPTION = QStringLiteral("TESVARON") + QChar(0x00AE) + QStringLiteral(" View");

    CommandLine c = CommandLine::parse(arguments);
    // Names are made absolute where they enter: the settings move the current directory.
    if (!c.projectFile.isEmpty())
        c.projectFile = QFileInfo(c.projectFile).absoluteFilePath();
    if (c.action == CommandLine::PrintVersion) {
        print(CommandLine::versionLine());
        return 0;
    }
    if (c.action == CommandLine::PrintUsage) {
        print(CommandLine::usageText());
        return 0;
    }
    TesView::isKiosk = c.kiosk;
    TesView::setAppDir(QCoreApplication::applicationFilePath());
    setIniFilePath();
    TesView::TRANSLATIONSDIR = TesView::APPDIR + QStringLiteral("/../translations");
    kiv::initialisePixelKernels();
    installGameLauncher();

    if (const std::optional<int> status = listenOrHandOver(instance, arguments))
        return *status;
    const StartupWarmUp warmUp;
    WindowActivator activator(&instance);
    SplashScreen splash;
    splash.show();
    setFonts(app);

    GlobalObjects globals;
    OPCClient::init();
    globals.opcClient = true;
    Options::setOpcClientPage([](QWidget* parent) { return new OPCDialog(parent); });
    // The key filter sees input from the start; the main window connects to it.
    globals.keyFilter = std::make_unique<KeyFilter>(c.timeout1, c.timeout2);
    TesView::keyFilter = globals.keyFilter.get();
    globals.fileHistory = std::make_unique<FileHistory>(5);
    TesView::fileHistory = globals.fileHistory.get();
    globals.imageCache = std::make_unique<KIVImageCache>();
    TesView::imageCache = globals.imageCache.get();
    KIVDialogHelper::setImageCache(TesView::imageCache);
    KIVDialogUpdateEvent::eventId = TesViewEvent::DialogUpdate;
    KIVWidget::setImagePortSource([] { return TesView::comCenter ? TesView::comCenter->imagePort() : 0u; });
    globals.cameraCenter = std::make_unique<CameraCenter>();
    TesView::cameraCenter = globals.cameraCenter.get();
    globals.comCenter = std::make_unique<ComCenter>();
    TesView::comCenter = globals.comCenter.get();
    RobotExchange::install(globals.comCenter.get());
    RobotIo::install(globals.comCenter->io());

    SettingsRecord record;
    loadSettings(record);
    restoreLinkSettings(*globals.comCenter, record);
    restoreOpcSettings(OPCClient::singleton(), record.opc);
    applyGeometry(c);
    loadLanguages();
    QTranslator qtTranslator;
    installCatalogues(app, qtTranslator, QLocale::system().name());

    State::initStateProcessor();
    // Every block type's factory is known before the first project file is read. A row the
    // registry refuses would load users' files as other blocks: no start with a broken table.
    if (!registerBlockTypes())
        qFatal("The table of block types does not match the block classes");
    installEditor();
    globals.mainWindow = std::make_unique<MainWindow>(c.noFrame, c.timeout1, c.timeout2);
    MainWindow& window = *globals.mainWindow;
    endRunOnClose(window, instance);
    if (!loadCommandLineFile(window, c)) {
        State::kill();
        return ExitStatus::LoadFailed;
    }
    window.setAutostart(c.autostart);
    window.setCloseOnDisconnect(c.closeOnDisconnect);
    if (!c.host.isEmpty()) {
        globals.comCenter->setHostname(c.host);
        globals.comCenter->establishConnection();
    }
    activator.setActivationWindow(&window);
    showMainWindow(window);
    splash.closeWhenShown(&window);
    // Later starts have waited since this one began to listen: their files open now in the window.
    // Had the start ended before, they would have had no answer and run on their own.
    receiveLaterStarts(window, instance);

    const int status = window.quitRequested() ? window.exitStatus() : app.exec();
    if (status == ExitStatus::LinkFailed)
        reportLinkFailure(window, *globals.comCenter);
    // Close-on-stop and close-on-disconnect end the loop without the window's close.
    instance.close();
    State::kill();
    record.hosts = globals.comCenter->hostnameList();
    record.imagePort = globals.comCenter->imagePort();
    record.opc = opcSettings(OPCClient::singleton());
    saveSettings(record);
    return status;
}
