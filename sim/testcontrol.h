#pragma once

#include "floorscene.h"
#include "linkcontrols.h"
#include "world.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tessim {

// The test-control language: one command a line, answered by one line, "ok" with values or
// "error" with the reason. docs/protocol.md lists the commands. Every number is parsed strictly
// and range-checked; a bad line changes nothing.
class TestControl
{
public:
    static constexpr std::size_t MaxObstacles = 64;
    // Discs a test adds to a scene, beside the scene's own.
    static constexpr std::size_t MaxDiscs = 64;

    TestControl(World& world, FloorScene& scene, LinkControls& controls, const ServerStatus& status);

    std::string execute(const std::string& line);

private:
    using Words = std::vector<std::string>;

    std::string get(const Words& w);
    std::string set(const Words& w);
    std::string flagCommand(const Words& w, bool& flag);
    std::string poseCommand(const Words& w, bool odometry);
    std::string pauseCommand(const Words& w);
    std::string stepCommand(const Words& w);
    std::string lockStepCommand(const Words& w);
    std::string obstacleCommand(const Words& w);
    std::string sceneCommand(const Words& w);
    std::string discCommand(const Words& w);
    std::string cameraCommand(const Words& w);
    std::string northStarCommand(const Words& w);
    std::string getChannel(const Words& w);
    std::string request(bool& flag, bool allowed, const char* unavailable);

    World& _world;
    FloorScene& _scene;
    LinkControls& _controls;
    const ServerStatus& _status;
    // Discs added since the scene was chosen: the scene's own do not count against the limit.
    std::size_t _discsAdded = 0;
};

} // namespace tessim
