#pragma once

#include "robotinfo.h"

#include <cstdint>

namespace tessim {

// What tests ask of the simulated link, set through the test-control channel and carried out
// by the server.
struct LinkControls
{
    bool paused = false;                    // the world advances only by "step"
    std::int64_t pauseAtMs = -1;            // the world pauses itself once its clock reaches this
    int stepsPerCommand = 0;                // lock-step: steps per command applied; 0: the wall clock
    bool silent = false;                    // the robot neither answers nor sends
    bool busy = false;                      // new clients are told the robot is in use
    bool passive = false;                   // the information record's passive flag
    InfoShape infoShape = InfoShape::Table; // the information record's text
    int cameraFps = 30;
    bool dropRequested = false;     // reset the client's connection
    bool garbageRequested = false;  // send the client a malformed message
    bool badFrameRequested = false; // send a frame of a size the client must refuse
    bool infoChanged = false;       // send the information record again
};

// What tests may read of the server.
struct ServerStatus
{
    bool clientConnected = false;
    bool imageStreamOpen = false;
    bool shutdownRequested = false;
    std::uint64_t framesSent = 0;
};

} // namespace tessim
