#pragma once

#include <QSplashScreen>
#include <QString>

class QPainter;

// The start-up picture with the version and a "Loading ..." line. Its texts are fixed when it is
// built, before any catalogue is installed, so it always shows them in the source language.
class SplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    SplashScreen();

    // "Version 1.7 Build 20090720" in the installed language.
    static QString versionText();
    // Draws text (the version text unless given) where it belongs on the picture, with the
    // painter's pen; leaves the painter's font as it found it.
    static void splashText(QPainter* painter, const QString& text = versionText());

protected:
    // Replaces the toolkit's drawing of status messages: only our two lines appear.
    void drawContents(QPainter* painter) override;

private:
    QString m_versionText;
    QString m_loadingText;
};
