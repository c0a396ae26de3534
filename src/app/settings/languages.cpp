/*
 * Reads languages.xml through SettingsFile::read, whose lambda puts entries straight into the
 * shared TesView::LANGUAGES map, then turns the read result into a yes or no.
 */
#include "settings.h"

#include "core/tesview.h"
#include "settingsfile.h"

bool loadLanguages()
{
    const QString fileName = TesView::TRANSLATIONSDIR + QStringLiteral("/languages.xml");
    const auto read = [](const SettingsElement& element) {
        const QString code = element.attribute(QStringLiteral("code"));
        // A language without a code has no catalogue to load.
        if (element.name == QLatin1String("language") && !code.isEmpty())
            TesView::LANGUAGES.insert(code, element.text.trimmed());
    };
    QString reason;
    switch (SettingsFile::read(fileName, read, &reason)) {
    // A missing file is the one failure that gives no warning.
    case SettingsFile::Missing:
        return false;
    case SettingsFile::NotRegular:
        qWarning("Passed over the languages file %s: %s", qPrintable(fileName), qPrintable(reason));
        return false;
    case SettingsFile::Unreadable:
        qWarning("Could not read the languages file %s: %s", qPrintable(fileName), qPrintable(reason));
        return false;
    // Still a success: entries inserted before the problem was reported stay in the map, and the
    // warning tells that others may be lacking.
    case SettingsFile::Damaged:
        qWarning("Could not read all of the languages file %s: %s", qPrintable(fileName), qPrintable(reason));
        return true;
    case SettingsFile::Read:
        break;
    }
    return true;
}
