#pragma once

struct TesvaronImage;

// Where the image thread takes camera frames from: the robot library, or a test's frames.
class FrameSource
{
public:
    virtual ~FrameSource() = default;

    virtual bool isConnected() const = 0;
    // The newest frame not yet handed out, or null; valid until unlockImage().
    virtual const TesvaronImage* lockImage() = 0;
    virtual void unlockImage() = 0;
};
