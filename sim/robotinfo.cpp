/*
 * Maps a shape to its fixed text and a test-control word to a shape, without any state of its own.
 */
#include "robotinfo.h"

namespace tessim {

std::string robotInfoText(InfoShape shape)
{
    if (shape == InfoShape::Plain)
        return "Simulated robot, no version table";
    if (shape == InfoShape::Unavailable)
        return "not available";
    return "iod:101\n"
           "camd:101\n"
           "serd:101\n"
           "com:101\n"
           "hardware:1\n"
           "----------------------\n"
           "Simulated floor camera: 320x240 or 640x480, JPEG or raw RGB";
}

// An unknown word leaves shape as it was, so callers may pass the setting in use directly.
bool infoShapeFromWord(const std::string& word, InfoShape& shape)
{
    if (word == "table")
        shape = InfoShape::Table;
    else if (word == "plain")
        shape = InfoShape::Plain;
    else if (word == "unavailable")
        shape = InfoShape::Unavailable;
    else
        return false;
    return true;
}

} // namespace tessim
