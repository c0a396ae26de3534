#include "robotinfo.h"

namespace tessim {

std::string robotInfoText()
{
    return "iod:101\n"
           "camd:101\n"
           "serd:101\n"
           "com:101\n"
           "hardware:1\n"
           "----------------------\n"
           "Simulated floor camera: 320x240 or 640x480, JPEG or raw RGB";
}

} // namespace tessim
