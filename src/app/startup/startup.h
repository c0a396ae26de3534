#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class MainWindow;
class OPCClient;
class QApplication;
class SingleInstance;
class QTranslator;
struct OpcSettings;

// The start-up and shutdown sequence of the application: one running instance per user and
// display, the command line, paths, fonts, global objects, settings, languages, worker threads,
// the main window, the event loop and the orderly end. Returns the process's exit status.
int runTesView(QApplication& app);

// A later start hands its project files to the running instance and ends with the status
// returned: LoadFailed when the instance did not take one of them. None when no instance answers.
std::optional<int> handOverToRunningInstance(SingleInstance& instance, const QStringList& arguments);

// The running instance opens the files later starts hand over, each in the window as a file
// chosen there: one that cannot be opened says why in a box and the others open. The starts that
// have waited since the instance began to listen are answered from now on.
void receiveLaterStarts(MainWindow& window, SingleInstance& instance);

// The run ends when the main window accepts its close, whatever other windows (the games') are
// open: the event loop ends, and from that moment a later start no longer hands its files to
// this instance but runs on its own. The toolkit's own rule (the run ends with the last window)
// is switched off.
void endRunOnClose(MainWindow& window, SingleInstance& instance);

// The toolbar's Pause button opens the hidden games through this.
void installGameLauncher();

// Shows the main window at the place, size and state the options keep, brought onto the screen
// that holds its place (a size or place from the command line or the settings file may lie beyond
// it). The options then keep what is shown.
void showMainWindow(MainWindow& window);

// The language rule: which program catalogue to load for a system locale name and the language
// stored in the settings. Empty when no program catalogue is to be loaded.
QString catalogueLanguage(const QString& localeName, const QString& storedLanguage);

// Loads and installs the program's catalogue by the language rule and the toolkit's catalogue for
// the language in force; TesView::currentLanguage becomes that language ("en" when the catalogue
// is missing).
void installCatalogues(QApplication& app, QTranslator& qtTranslator, const QString& localeName);

// Loads the toolkit's own catalogue for a language (file dialogs, standard buttons, key names in
// shortcut texts): a "qt_<language>" catalogue beside ours wins, otherwise the one installed with
// the toolkit. False when neither exists.
bool loadToolkitCatalogue(QTranslator& translator, const QString& language);

// Chooses the interface font family among the installed ones: Tahoma, else Arial, else helvetica.
QString chooseFontFamily(const QStringList& families);

// The OPC client's state into the settings file and back. A file that names no port leaves the
// client's configuration (the Molvex preset at start-up) in place.
void restoreOpcSettings(OPCClient& client, const OpcSettings& opc);
OpcSettings opcSettings(const OPCClient& client);
