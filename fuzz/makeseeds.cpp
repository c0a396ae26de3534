// Writes a starting corpus of well-formed inputs for the three fuzzers.
// Usage: tesview-fuzz-seeds DIRECTORY (creates DIRECTORY/<fuzzer>/seed-N).
#include "commandmessage.h"
#include "handshakemessages.h"
#include "imageframe.h"
#include "statemessage.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Creates the directory when it is not there yet, so the calls in main can come in any order. A
// seed already written under the same number is replaced.
void write(const std::filesystem::path& dir, int n, const Bytes& bytes)
{
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / ("seed-" + std::to_string(n)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Joins the parts in order with nothing between them, as they would follow each other on a stream.
Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// One complete frame: the header announces count body bytes and exactly that many follow. The body
// is filler whose length does not depend on w and h.
Bytes frame(std::uint16_t type, std::uint16_t w, std::uint16_t h, std::uint32_t count)
{
    tesproto::FrameHeader header;
    header.type = type;
    header.width = w;
    header.height = h;
    header.byteCount = count;
    Bytes out;
    tesproto::appendFrameHeader(out, header);
    out.resize(out.size() + count, 0x80);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path root = argv[1];
    tesproto::StateMessage state;
    state.distances[0] = 1.5f;
    // Welcome, Info and State each have a decoder in fuzzClientMessages; Bye falls to its default
    // case.
    write(root / "clientmessages", 1,
          concat({tesproto::encodeWelcome({}), tesproto::encodeInfo({true, "iod:1\n-\nc"}),
                  tesproto::encodeState(state), tesproto::encodeEmpty(tesproto::MessageType::Bye)}));
    write(root / "clientmessages", 2, tesproto::encodeEmpty(tesproto::MessageType::Busy));

    // The fuzzer adds the opener itself when the first byte is odd; the header starts with 'T'.
    write(root / "framestream", 1, frame(0, 320, 240, 64));
    // The second header starts right after the first frame's 16 body bytes.
    write(root / "framestream", 2, concat({frame(0, 640, 480, 16), frame(0, 384, 288, 8)}));

    tesproto::HelloMessage hello;
    hello.imagePort = 4000;
    tesproto::CommandMessage command;
    command.motors[0].velocityRequested = true;
    command.motors[0].rpm = 300.0f;
    command.setOdometry = true;
    // fuzzSimulatorInput ends the client's stream at a zero byte and skips it, so one goes in
    // front of the lines.
    Bytes text = {0};
    std::string lines = "pose 100 200 30\nget pose\nset di 1 1\nobstacle 0 500 50\nget distance 1\nstep 5\n";
    text.insert(text.end(), lines.begin(), lines.end());
    write(root / "siminput", 1, concat({tesproto::encodeHello(hello), tesproto::encodeCommand(command), text}));
    return 0;
}
