#pragma once

#include <QPixmap>
#include <QString>

// A picture of the program's image collection by file name (":/images/<name>"), loaded once per
// run: blocks and slots ask for the same few pictures thousands of times when a program loads.
// GUI thread only. A name that is empty or names no picture gives a null picture.
QPixmap picture(const QString& name);
