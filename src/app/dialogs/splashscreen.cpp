#include "splashscreen.h"

#include "version.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

SplashScreen::SplashScreen()
    : QSplashScreen(QPixmap(QStringLiteral(":/images/splashscreen.png"))),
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
