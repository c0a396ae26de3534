#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// A picture of the program's image collection by file name (":/images/<name>"), loaded once per
// run: blocks and slots ask for the same few pictures thousands of times when a program loads.
// GUI thread only. A name that is empty or names no picture gives a null picture.
QPixmap picture(const QString& name);

// The picture as picture(name) gives it, read anew and not kept: for a large picture shown once.
QPixmap readPicture(const QString& name);

// The size picture(name) has, read from the picture's header without loading it; an empty size
// when the name is empty or names no picture. GUI thread only.
QSize pictureSize(const QString& name);
