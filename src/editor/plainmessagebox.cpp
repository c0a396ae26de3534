#include "plainmessagebox.h"

#include "plaintext.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

PlainMessageBox::PlainMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                                 QWidget* parent)
    : QMessageBox(icon, PlainText::windowTitle(title), QString(), buttons, parent)
{
    setTextFormat(Qt::PlainText);
    // No unbroken run wider than half the screen (at most 500 px): the box keeps to about that width
    // and lies inside even a small screen, its icon and buttons included.
    const QScreen* shown = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int width = shown ? std::min(shown->availableGeometry().width() / 2, 500) : 500;
    setText(PlainText::brokenLines(text, fontMetrics(), width));
}

void PlainMessageBox::warning(QWidget* parent, const QString& title, const QString& text)
{
    PlainMessageBox(Warning, title, text, Ok, parent).exec();
}

void PlainMessageBox::critical(QWidget* parent, const QString& title, const QString& text)
{
    PlainMessageBox(Critical, title, text, Ok, parent).exec();
}
