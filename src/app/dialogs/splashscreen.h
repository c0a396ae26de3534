#pragma once

#include <QPointer>
#include <QSplashScreen>
#include <QString>

class QPainter;
class QWindow;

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

    // Closes the splash screen as soon as `window` is on the screen, or a second from now at the
    // latest, as finish() does, but without waiting for it: finish() polls in a loop that sleeps
    // 10 ms a round, and the start-up waited in it.
    void closeWhenShown(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Replaces the toolkit's drawing of status messages: only our two lines appear.
    void drawContents(QPainter* painter) override;

private:
    QString m_versionText;
    QString m_loadingText;
    QPointer<QWindow> m_awaited;
};
