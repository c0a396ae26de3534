// The library's reassembly of camera frames from the image stream.
#include "fuzztargets.h"

#include "frameassembler.h"

#include <vector>

int fuzzFrameStream(const std::uint8_t* data, std::size_t size)
{
    constexpr std::uint32_t token = 0x5eed5eed;
    // Most inputs start with the right opener, so that the fuzzer spends its time on frames; an
    // even first byte leaves the opener to the fuzzer too.
    std::vector<std::uint8_t> stream;
    if (size > 0 && (data[0] & 1))
        stream = tesproto::encodeStreamOpener(token);
    stream.insert(stream.end(), data, data + size);
    tesproto::FrameAssembler assembler(token);
    std::size_t frames = 0;
    auto handler = [&](const tesproto::FrameHeader& header, std::vector<std::uint8_t>& body) {
        if (body.size() != header.byteCount || !tesproto::frameHeaderValid(header))
            __builtin_trap();
        ++frames;
    };
    std::size_t chunk = size > 1 ? 1 + data[1] * 37u : stream.size() + 1;
    for (std::size_t at = 0; at < stream.size(); at += chunk)
        if (!assembler.feed(stream.data() + at, std::min(chunk, stream.size() - at), handler))
            break;
    return 0;
}

#ifndef TESVIEW_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzFrameStream(data, size);
}
#endif
