/*
 * Turns one line of text into one reply: the line is split into words, the first word picks a
 * handler, and the reply starts with ok or error. Handlers check the number and range of their
 * words before they change anything. Some work directly on the world or the scene; others set
 * fields in the shared controls, which the server's loop reads afterwards, while the status comes
 * the other way, from the server.
 */
#include "testcontrol.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace tessim {

namespace {

const std::string BadArguments = "error bad arguments";

// The whole word must be a number: 1.5x is refused because ptr stops short of the end, and inf or
// nan by the last test. from_chars ignores the locale, so the decimal sign is a point.
bool toDouble(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// The number is written before its range is checked: 8 against 0 to 7 leaves 8 in value and
// returns false, so callers use value after true alone.
bool toInt(const std::string& text, int low, int high, int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// The exact word count is part of the check: pose 1 2 3 has first 1 and count 3, hence four words.
bool toDoubles(const std::vector<std::string>& words, std::size_t first, std::size_t count, double* values)
{
    if (words.size() != first + count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!toDouble(words[first + i], values[i]))
            return false;
    return true;
}

std::string ok(std::initializer_list<double> values)
{
    std::ostringstream out;
    // Nine significant digits: 0.1 prints as 0.1, while 1234567890 prints as 1.23456789e+09.
    out.precision(9);
    out << "ok";
    for (double v : values)
        out << ' ' << v;
    return out.str();
}

std::vector<std::string> split(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

TestControl::TestControl(World& world, FloorScene& scene, LinkControls& controls, const ServerStatus& status)
    : _world(world), _scene(scene), _controls(controls), _status(status)
{}

// get without a subject, or drop with a word after it, matches no case and so ends at the unknown
// command reply.
std::string TestControl::execute(const std::string& line)
{
    Words w = split(line);
    if (w.empty())
        return "error empty line";
    const std::string& c = w[0];
    if (c == "get" && w.size() >= 2)
        return get(w);
    if (c == "set" && w.size() >= 2)
        return set(w);
    if (c == "pose" || c == "odometry")
        return poseCommand(w, c == "odometry");
    if (c == "pause" || c == "resume")
        return pauseCommand(w);
    if (c == "step")
        return stepCommand(w);
    if (c == "lockstep")
        return lockStepCommand(w);
    if (c == "obstacle" || c == "obstacles")
        return obstacleCommand(w);
    if (c == "scene")
        return sceneCommand(w);
    if (c == "disc")
        return discCommand(w);
    if (c == "camera")
        return cameraCommand(w);
    if (c == "northstar")
        return northStarCommand(w);
    if (c == "silence")
        return flagCommand(w, _controls.silent);
    if (c == "busy")
        return flagCommand(w, _controls.busy);
    if (c == "passive") {
        std::string reply = flagCommand(w, _controls.passive);
        // Asks the server to send the new info after a successful change; the "or" keeps a request
        // that is still waiting.
        _controls.infoChanged = _controls.infoChanged || reply == "ok";
        return reply;
    }
    if (c == "info") {
        if (w.size() != 2 || !infoShapeFromWord(w[1], _controls.infoShape))
            return BadArguments;
        _controls.infoChanged = true;
        return "ok";
    }
    if (c == "drop" && w.size() == 1)
        return request(_controls.dropRequested, _status.clientConnected, "no client");
    if (c == "garbage" && w.size() == 1)
        return request(_controls.garbageRequested, _status.clientConnected, "no client");
    if (c == "badframe" && w.size() == 1)
        return request(_controls.badFrameRequested, _status.imageStreamOpen, "no image stream");
    return "error unknown command";
}

// Notes the wish and answers at once; the server acts on the flag later in its round. The status
// it is checked against dates from the end of the previous round.
std::string TestControl::request(bool& flag, bool allowed, const char* unavailable)
{
    if (!allowed)
        return std::string("error ") + unavailable;
    flag = true;
    return "ok";
}

std::string TestControl::flagCommand(const Words& w, bool& flag)
{
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
        return BadArguments;
    flag = w[1] == "on";
    return "ok";
}

std::string TestControl::get(const Words& w)
{
    const std::string& what = w[1];
    int index = 0;
    if (w.size() == 2) {
        if (what == "pose")
            return ok({_world.pose().x, _world.pose().y, _world.pose().phi});
        if (what == "odometry")
            return ok({_world.odometry().x, _world.odometry().y, _world.odometry().phi});
        if (what == "outputs")
            return ok({double(_world.digitalOutputs()), double(_world.relays()), _world.powerOutput()});
        if (what == "gripper")
            return ok({double(_world.gripper().isOpened()), double(_world.gripper().isClosed())});
        if (what == "bumper")
            return ok({double(_world.bumper())});
        if (what == "status")
            return ok({double(_status.clientConnected), double(_status.imageStreamOpen),
                       double(_status.shutdownRequested), double(_status.framesSent)});
        if (what == "time")
            return ok({double(_world.milliseconds())});
        if (what == "room")
            return ok({double(_world.northStarRoom())});
        if (what == "northstar") {
            const NorthStarReadings n = _world.northStarReadings();
            return ok({double(n.sequenceNo()), double(n.roomId()), double(n.numSpotsVisible()), double(n.posX()),
                       double(n.posY()), double(n.posTheta())});
        }
    }
    if (w.size() == 3 && (what == "do" || what == "relay"))
        return getChannel(w);
    if (w.size() == 3 && what == "motor" && toInt(w[2], 0, 2, index)) {
        const MotorModel& m = _world.motor(index);
        return ok({m.rpm(), double(m.position()), m.current()});
    }
    if (w.size() == 3 && what == "distance" && toInt(w[2], 1, 9, index))
        return ok({_world.distanceVoltage(index)});
    return BadArguments;
}

std::string TestControl::getChannel(const Words& w)
{
    const bool relay = w[1] == "relay";
    int index = 0;
    if (!toInt(w[2], 0, relay ? 1 : 7, index))
        return BadArguments;
    const unsigned mask = relay ? _world.relays() : _world.digitalOutputs();
    // Moves the channel's bit to the lowest place: mask 5 gives 1 for channel 2 and 0 for channel
    // 1.
    return ok({double((mask >> index) & 1u)});
}

std::string TestControl::set(const Words& w)
{
    int index = 0;
    double value = 0.0;
    const std::string& what = w[1];
    if (w.size() == 4 && what == "di" && toInt(w[2], 0, 7, index) && (w[3] == "0" || w[3] == "1")) {
        _world.setDigitalInput(index, w[3] == "1");
        return "ok";
    }
    if (w.size() == 4 && what == "adc" && toInt(w[2], 0, 7, index) && toDouble(w[3], value)) {
        _world.setAnalogInput(index, value);
        return "ok";
    }
    // index holds the velocity itself here, not a channel number.
    if (w.size() == 3 && what == "encoder" && toInt(w[2], -1000000, 1000000, index)) {
        _world.setEncoderVelocity(index);
        return "ok";
    }
    return BadArguments;
}

std::string TestControl::poseCommand(const Words& w, bool odometry)
{
    double v[3];
    if (!toDoubles(w, 1, 3, v))
        return BadArguments;
    Pose pose{v[0], v[1], v[2]};
    if (odometry)
        _world.setOdometry(pose);
    else
        _world.setPose(pose);
    return "ok";
}

// Steps the world directly, not through the server's stepWorld, so it works while paused and runs
// past a set pause time; that pause then comes with the server's next step. Nothing else is served
// until the loop ends, which the upper limit keeps bounded.
std::string TestControl::stepCommand(const Words& w)
{
    int steps = 0;
    if (w.size() != 2 || !toInt(w[1], 0, 100000, steps))
        return BadArguments;
    for (int i = 0; i < steps; ++i)
        _world.step();
    return "ok";
}

std::string TestControl::pauseCommand(const Words& w)
{
    int at = 0;
    if (w[0] == "pause" && w.size() == 3 && w[1] == "at" && toInt(w[2], 0, std::numeric_limits<int>::max(), at)) {
        // Each one replaces the time set before: one already reached pauses at once and leaves none.
        const bool reached = at <= std::int64_t(_world.milliseconds());
        _controls.paused = _controls.paused || reached;
        // With the world at 700 ms, pause at 500 pauses now and stores -1; at 300 ms it stores 500
        // and a running world runs on.
        _controls.pauseAtMs = reached ? -1 : at;
        return "ok";
    }
    // pause at with a bad number also lands here, as it has more than one word.
    if (w.size() != 1)
        return BadArguments;
    // A time set by pause at stays in force, so a resumed world still stops when it gets there.
    _controls.paused = w[0] == "pause";
    return "ok";
}

std::string TestControl::lockStepCommand(const Words& w)
{
    int steps = 0;
    // For off the number is not parsed and steps stays 0, the value that gives the world back to
    // the wall clock.
    if (w.size() != 2 || (w[1] != "off" && !toInt(w[1], 1, 100, steps)))
        return BadArguments;
    _controls.stepsPerCommand = steps;
    return "ok";
}

std::string TestControl::obstacleCommand(const Words& w)
{
    if (w[0] == "obstacles") {
        if (w.size() != 2 || w[1] != "clear")
            return BadArguments;
        _world.arena().clearObstacles();
        return "ok";
    }
    double v[3];
    if (!toDoubles(w, 1, 3, v) || v[2] <= 0.0)
        return BadArguments;
    // Every sensor reading and every step walks all obstacles.
    if (_world.arena().obstacles().size() >= MaxObstacles)
        return "error too many obstacles";
    _world.arena().addObstacle({v[0], v[1], v[2]});
    return "ok";
}

std::string TestControl::sceneCommand(const Words& w)
{
    if (w.size() != 2)
        return BadArguments;
    if (w[1] == "standard")
        _scene = FloorScene::standard();
    else if (w[1] == "blank")
        _scene = FloorScene();
    else if (w[1] == "track")
        _scene = FloorScene::testTrack();
    else if (w[1] == "bars")
        _scene = FloorScene::bars();
    else
        return BadArguments;
    // The discs went with the replaced scene, so the count starts again; an unknown scene name
    // returns earlier and keeps both.
    _discsAdded = 0;
    return "ok";
}

std::string TestControl::discCommand(const Words& w)
{
    double v[6];
    if (!toDoubles(w, 1, 6, v) || v[2] <= 0.0)
        return BadArguments;
    // Checked before the cast below, because converting a double outside the range of uint8_t is
    // undefined. Fractions are cut: 254.9 becomes 254.
    for (int i = 3; i < 6; ++i)
        if (v[i] < 0.0 || v[i] > 255.0)
            return BadArguments;
    // Every camera pixel walks all discs.
    if (_discsAdded >= MaxDiscs)
        return "error too many discs";
    auto byte = [](double d) { return static_cast<std::uint8_t>(d); };
    _scene.addDisc({v[0], v[1], v[2], {byte(v[3]), byte(v[4]), byte(v[5])}});
    ++_discsAdded;
    return "ok";
}

// northstar 3 off removes room 3, northstar 3 100 200 puts its origin at x 100, y 200. The number
// is checked here, so the results of remove and place can be ignored.
std::string TestControl::northStarCommand(const Words& w)
{
    int room = 0;
    if (w.size() < 3 || !toInt(w[1], 0, NorthStarRooms::Count - 1, room))
        return BadArguments;
    if (w.size() == 3 && w[2] == "off") {
        _world.northStarRooms().remove(room);
        return "ok";
    }
    double v[2];
    if (!toDoubles(w, 2, 2, v))
        return BadArguments;
    _world.northStarRooms().place(room, v[0], v[1]);
    return "ok";
}

std::string TestControl::cameraCommand(const Words& w)
{
    int fps = 0;
    if (w.size() != 3 || w[1] != "fps" || !toInt(w[2], 1, 100, fps))
        return BadArguments;
    // A frame time already set stands; the new rate counts from the frame after it.
    _controls.cameraFps = fps;
    return "ok";
}

} // namespace tessim
