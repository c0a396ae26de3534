#pragma once

#include "applicationoptions.h"

#include <QColor>
#include <QMap>
#include <QString>

#include <atomic>

class QTranslator;
class QObject;
class ComCenter;
class CameraCenter;
class KIVImageCache;
class KeyFilter;
class Library;
class FileHistory;

// What every subsystem shares without passing it around: canvas stacking order, grid steps,
// the minimum cycle time, colours, paths and names set at start-up, the options record,
// the few application-wide objects and the rates the worker threads measure.
namespace TesView {

// Canvas z values: the stacking order of a sheet's items. The editor finds items under the pointer by
// their kind (core/itemtypes.h), not by these.
inline constexpr int NODERECTZ = 1;
inline constexpr int NODEPIXMAPZ = 2;
inline constexpr int SELECTRECTZ = 3;
inline constexpr int SLOTZ = 4;
inline constexpr int NETLINEZ = 5;
inline constexpr int NETPOINTZ = 6;
inline constexpr int DATATIPZ = 7;
inline constexpr int NODERECTSELECTEDZ = 11;
inline constexpr int NODEPIXMAPSELECTEDZ = 12;
inline constexpr int SELECTRECTSELECTEDZ = 13;
inline constexpr int SLOTSELECTEDZ = 14;
inline constexpr int NETLINESELECTEDZ = 15;
inline constexpr int NETPOINTSELECTEDZ = 16;
inline constexpr int DATATIPSELECTEDZ = 17;
inline constexpr int BORDERZ = 100;
inline constexpr int TOOLTIPZ = 100;

inline constexpr int GRIDSPACE = 6;
inline constexpr int dialogGrid = 20;
extern unsigned MINMUMSTEPTIME; // milliseconds; a variable that nothing changes

extern const QColor STATEBACKGROUNDCOLOR;
extern const QColor STATEGRIDCOLOR;
extern const QColor STATECHARTBACKGROUNDCOLOR;
extern const QColor STATECHARTGRIDCOLOR;
extern const QColor TooltipBackgroundColor;
extern const QColor DatatipBackgroundColor;
extern const QColor OUTPUTSLOTCOLOR;
extern const QColor INPUTSLOTCOLOR;
extern const QColor SLOTCOLOR;
extern const QColor SLOTACCEPTCOLOR;
extern const QColor SLOTREJECTCOLOR;

extern QString CAPTION;
extern QString APPDIR;
extern QString TRANSLATIONSDIR;
extern QString FONTFAMILY;
extern QMap<QString, QString> LANGUAGES;
extern QString currentLanguage;
extern QString codeLanguage;
extern ApplicationOptions options;
extern bool isKiosk;
extern bool joystickSupport;
extern int currentHelpTopic;

// The program's translator; built on first use, after the QApplication exists.
QTranslator& translator();

// Sets APPDIR to the directory of the running executable (the build tree has the installed shape).
void setAppDir(const QString& executablePath);

// Application-wide objects: owned by main or by themselves, never by these pointers.
extern QObject* mainWindow;
extern ComCenter* comCenter;
extern CameraCenter* cameraCenter;
extern KIVImageCache* imageCache;
extern KeyFilter* keyFilter;
extern Library* library;
extern FileHistory* fileHistory;

// Rates measured by one worker thread each and shown by the status bar.
extern std::atomic<unsigned> frequency;
extern std::atomic<unsigned> imageFrequency;
extern std::atomic<unsigned> serdFrequency;
extern std::atomic<unsigned> imageSize;

} // namespace TesView
