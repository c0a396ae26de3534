// What the library reads from the robot's control channel: the message stream and every
// message a robot may send.
#include "fuzztargets.h"

#include "handshakemessages.h"
#include "messageframing.h"
#include "statemessage.h"

int fuzzClientMessages(const std::uint8_t* data, std::size_t size)
{
    tesproto::MessageAssembler assembler;
    auto handler = [](tesproto::MessageType type, const std::uint8_t* payload, std::size_t length) {
        switch (type) {
        case tesproto::MessageType::Welcome: {
            tesproto::WelcomeMessage welcome;
            return tesproto::decodeWelcome(payload, length, welcome);
        }
        case tesproto::MessageType::Info: {
            tesproto::InfoMessage info;
            return tesproto::decodeInfo(payload, length, info);
        }
        case tesproto::MessageType::State: {
            tesproto::StateMessage state;
            return tesproto::decodeState(payload, length, state);
        }
        default:
            return true;
        }
    };
    // Two feeds, split where the first byte says, as the bytes arrive in pieces on a socket.
    std::size_t split = size > 0 ? data[0] % (size + 1) : 0;
    if (assembler.feed(data, split, handler))
        assembler.feed(data + split, size - split, handler);
    return 0;
}

#ifndef TESVIEW_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzClientMessages(data, size);
}
#endif
