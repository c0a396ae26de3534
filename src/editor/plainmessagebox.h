#pragma once

#include <QMessageBox>

// A message box whose text and title show as written, whatever names they carry: the text is never
// read as markup, a long name in it is broken into lines so that the box lies inside the screen,
// and a "[*]" in the title stays.
class PlainMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    PlainMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* parent);

    // Shown modally with its OK button, like QMessageBox's functions of the same names.
    static void warning(QWidget* parent, const QString& title, const QString& text);
    static void critical(QWidget* parent, const QString& title, const QString& text);
};
