#pragma once

namespace tesvaron {

// The codes the error callback receives; the application maps them to its texts.
enum ErrorCode : int {
    ErrorGeneral = 0,       // anything else
    ErrorRefused = 1,       // the connection was refused, not answered, or answered by no robot
    ErrorSocketWrite = 2,   // sending on the established link failed
    ErrorSocketRead = 3,    // receiving failed, the link broke, or the robot broke the protocol
    ErrorImageSocket = 4,   // the socket for camera frames could not be created
    ErrorImagePortBind = 5, // the image port could not be bound (in use)
    ErrorRobotSilent = 6,   // nothing came from the robot for longer than timeout()
    ErrorRobotInUse = 7,    // the robot serves another client
    ErrorNameLookup = 9,    // the host name could not be resolved (an empty one included)
    ErrorNetworkStart = 11, // the library's network thread could not be started
};

} // namespace tesvaron
