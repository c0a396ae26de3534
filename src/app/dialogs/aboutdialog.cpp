/*
 * Shows the splash picture as a dialog of exactly the picture's size, with the version text
 * painted into it and one flat button near the bottom edge.
 */
#include "aboutdialog.h"

#include "core/pictures.h"
#include "core/tesview.h"
#include "screenfit.h"
#include "splashscreen.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(TesView::CAPTION);

    QPixmap picture = readPicture(QStringLiteral("splashscreen.png"));
    {
        // The block ends the painter before the pixmap is used as a brush; a pixmap must not be
        // copied while a painter is still active on it.
        QPainter painter(&picture);
        SplashScreen::splashText(&painter);
    }
    setFixedSize(picture.size());
    QPalette background = palette();
    background.setBrush(QPalette::Window, picture);
    setPalette(background);
    setAutoFillBackground(true);

    m_done = new QPushButton(tr("Done"), this);
    m_done->move((width() - m_done->width()) / 2, height() - m_done->height() - 5);
    m_done->setFlat(true);
    connect(m_done, &QPushButton::clicked, this, &AboutDialog::okClicked);
    ScreenFit::keep(this);
}

void AboutDialog::okClicked()
{
    done(0);
}
