/*
 * Paints the start-up picture's texts and closes the splash screen once another window becomes
 * visible. The version drawing is static, so a painter on some other picture can reuse it. Closing
 * is driven by events: a filter on the awaited window's handle waits for its expose event, with a
 * timer as fallback.
 */
#include "splashscreen.h"

#include "core/pictures.h"
#include "version.h"

#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

SplashScreen::SplashScreen()
    : QSplashScreen(readPicture(QStringLiteral("splashscreen.png"))),
      m_versionText(versionText()),
      m_loadingText(tr("Loading ..."))
{}

QString SplashScreen::versionText()
{
    return tr("Version %1.%2 Build %3")
        .arg(TesViewVersion::MAJOR)
        .arg(TesViewVersion::MINOR)
        .arg(TesViewVersion::BUILD);
}

void SplashScreen::splashText(QPainter* painter, const QString& text)
{
    const QFont previous = painter->font();
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::DemiBold);
    font.setPixelSize(12);
    font.setItalic(false);
    painter->setFont(font);
    painter->drawText(QPoint(197, 260), text);
    painter->setFont(previous);
}

void SplashScreen::drawContents(QPainter* painter)
{
    splashText(painter, m_versionText);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    painter->setFont(font);
    painter->drawText(QPoint(5, height() - 35), m_loadingText);
}

void SplashScreen::closeWhenShown(QWidget* window)
{
    // A widget has no QWindow until its native window exists, so it is created here; otherwise
    // there would be no handle to query or filter.
    if (!window->windowHandle())
        window->createWinId();
    QWindow* handle = window->windowHandle();
    // A window already exposed may send no further expose event, so there is nothing to wait for.
    if (handle->isExposed()) {
        close();
        return;
    }
    m_awaited = handle;
    handle->installEventFilter(this);
    QTimer::singleShot(1000, this, &QWidget::close);
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The window counts as exposed while its expose event is delivered.
    if (watched == m_awaited && event->type() == QEvent::Expose && m_awaited->isExposed()) {
        // The filter goes after the first exposure, so later expose events of that window no
        // longer pass through here.
        m_awaited->removeEventFilter(this);
        m_awaited = nullptr;
        close();
    }
    return QSplashScreen::eventFilter(watched, event);
}
