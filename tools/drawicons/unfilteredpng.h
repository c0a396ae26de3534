#pragma once

#include <QString>

class QImage;

// Writes the image as a PNG whose rows carry no filter, deflated at the highest level in one
// data chunk, with the image's resolution: the toolkit's writer chooses a filter per row and has
// no way to turn that off. False when the file cannot be written.
bool writeUnfilteredPng(const QImage& image, const QString& path);
