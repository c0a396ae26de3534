// What the simulator reads: a client's control stream (greeting and commands, applied to the
// world) and, after a zero byte, test-control lines.
#include "fuzztargets.h"

#include "clientprotocol.h"
#include "testcontrol.h"

#include <algorithm>
#include <string>

int fuzzSimulatorInput(const std::uint8_t* data, std::size_t size)
{
    // Without a zero byte this is the end of the data: the client gets everything and the text
    // below is empty.
    const std::uint8_t* zero = std::find(data, data + size, std::uint8_t(0));
    tessim::World world;
    std::vector<std::uint8_t> replies;
    tessim::ClientProtocol client({false, "info"});
    client.receive(data, static_cast<std::size_t>(zero - data), world, replies);
    world.step();

    tessim::FloorScene scene;
    tessim::LinkControls controls;
    tessim::ServerStatus status;
    tessim::TestControl control(world, scene, controls, status);
    std::string text(zero == data + size ? zero : zero + 1, data + size);
    std::size_t lines = 0;
    // The limit of 16 lines bounds the work per input.
    for (std::size_t start = 0; start < text.size() && lines < 16; ++lines) {
        // A last line without a newline ends at text.size(). For "a\nb" end is 1, then 3; start
        // becomes 4, past the size of 3, and the loop stops.
        std::size_t end = std::min(text.find('\n', start), text.size());
        control.execute(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}

#ifndef TESVIEW_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzSimulatorInput(data, size);
}
#endif
