#pragma once

// Where a widget of a running application lies on the screen, as the application tells a screen
// reader: the test finds a button where it is shown, whatever the style, the font and the layout
// put it there, and the application says nothing it would not say to a person who uses one.

#include <QDBusConnection>
#include <QRect>
#include <QString>

class Desktop;

class ScreenReader
{
public:
    // Turns accessibility on for the desktop's session, as a screen reader does as it starts: the
    // applications started from then on tell it about their widgets.
    explicit ScreenReader(const Desktop& desktop);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // The place on the screen of a widget shown with the role and the name, as a screen reader
    // reads them ("push button", "Open file"); an empty rectangle while none is shown.
    QRect place(const QString& role, const QString& name) const;
    // The same, waited for: an application tells about a window a moment after it shows it.
    QRect waitForPlace(const QString& role, const QString& name) const;

    QString missing; // what this machine lacks for it
    bool ready = false;

private:
    QString m_name;
    QDBusConnection m_bus;
};
