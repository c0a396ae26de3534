#pragma once

#include <QMetaType>

// The camera settings as the camera dialogs edit them. Image size code 0: 320 x 240,
// 1: 640 x 480; image quality 0 asks for JPEG frames.
struct CameraParameters
{
    int brightness = 50;
    int contrast = 50;
    int imageSize = 0;
    int imageQuality = 0;

    bool operator==(const CameraParameters&) const = default;
};

Q_DECLARE_METATYPE(CameraParameters)
