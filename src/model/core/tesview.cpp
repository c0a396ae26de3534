/*
 * Holds the storage for the state shared through the namespace: colours, start-up paths and names,
 * pointers to application-wide objects that stay null until something sets them, and measured
 * rates kept as atomics that start at zero.
 */
#include "tesview.h"

#include <QDir>
#include <QFileInfo>
#include <QTranslator>

namespace TesView {

unsigned MINMUMSTEPTIME = 20;

const QColor STATEBACKGROUNDCOLOR(Qt::white);
const QColor STATEGRIDCOLOR(210, 210, 210);
const QColor STATECHARTBACKGROUNDCOLOR(194, 233, 234);
const QColor STATECHARTGRIDCOLOR(183, 183, 183);
const QColor TooltipBackgroundColor(255, 255, 222);
const QColor DatatipBackgroundColor(255, 255, 222);
const QColor OUTPUTSLOTCOLOR(0, 147, 221);
// Copies OUTPUTSLOTCOLOR, which stands earlier in this file and so is initialised first.
const QColor INPUTSLOTCOLOR(OUTPUTSLOTCOLOR);
const QColor SLOTCOLOR(0, 147, 221);
const QColor SLOTACCEPTCOLOR(Qt::green);
const QColor SLOTREJECTCOLOR(Qt::red);

QString TRANSLATIONSDIR;
QMap<QString, QString> LANGUAGES;
QString currentLanguage;
QString codeLanguage = QStringLiteral("en");
QString APPDIR;
QString FONTFAMILY = QStringLiteral("Arial");
QString CAPTION;
ApplicationOptions options;
bool isKiosk = false;
bool joystickSupport = true;
int currentHelpTopic = 0;

QObject* mainWindow = nullptr;
ComCenter* comCenter = nullptr;
CameraCenter* cameraCenter = nullptr;
KIVImageCache* imageCache = nullptr;
KeyFilter* keyFilter = nullptr;
Library* library = nullptr;
FileHistory* fileHistory = nullptr;

std::atomic<unsigned> frequency{0};
std::atomic<unsigned> imageFrequency{0};
std::atomic<unsigned> serdFrequency{0};
std::atomic<unsigned> imageSize{0};

QTranslator& translator()
{
    static QTranslator instance;
    return instance;
}

void setAppDir(const QString& executablePath)
{
    // Drops the file name and makes the rest absolute: "/opt/app/bin/prog" gives "/opt/app/bin". A
    // relative path is resolved against the working directory at the time of this call.
    APPDIR = QFileInfo(executablePath).absoluteDir().absolutePath();
}

} // namespace TesView
