#pragma once

#include "kivcachedescriptor.h"
#include "types/kivtypes.h"

class QObject;

// What the execution threads ask of the robot connection. The connection centre implements it
// and main installs it; without one the threads run with no robot and no images.
class RobotExchange
{
public:
    virtual ~RobotExchange() = default;

    // One data exchange with the robot, in the program thread.
    virtual void update() = 0;
    // Returns when a new camera image is in the image cache, or at once without a connection or
    // once the wait was ended by the stop event. Image thread.
    virtual void awaitNewImage() = 0;
    // The image of the current frame in that format: the first caller of a frame takes the image
    // over, later callers get copies; null when there is none. Image thread.
    virtual KIVCacheDescriptor getImage(ColorFormat_t::colorFormat_t) { return {}; }
    // Ends a pending awaitNewImage() at once, from any thread. Used when the image thread ends,
    // perhaps after the event loop that would deliver the stop event has gone.
    virtual void cancelImageWait() {}
    // Receiver of the program thread's start and stop events (1011, 1012).
    virtual QObject* eventReceiver() = 0;

    static RobotExchange* instance() { return s_instance; }
    static void install(RobotExchange* exchange) { s_instance = exchange; }

private:
    static inline RobotExchange* s_instance = nullptr;
};
