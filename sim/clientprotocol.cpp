/*
 * Runs one client's session. receive() feeds raw bytes to the assembler, whose handler passes
 * messages to handle(); that checks them against the session flags, changes the world and appends
 * the replies in order. The flags are never cleared, so each new client needs a fresh object.
 */
#include "clientprotocol.h"

#include "commandmessage.h"
#include "statemessage.h"

#include <utility>

namespace tessim {

ClientProtocol::ClientProtocol(tesproto::InfoMessage info) : _info(std::move(info)) {}

ClientProtocol::Status ClientProtocol::receive(const std::uint8_t* data, std::size_t size, World& world,
                                               std::vector<std::uint8_t>& replies)
{
    auto handler = [&](tesproto::MessageType type, const std::uint8_t* payload, std::size_t length) {
        return handle(type, payload, length, world, replies);
    };
    if (!_messages.feed(data, size, handler))
        return Status::Violation;
    // Reported after the feed, so answers to commands ahead of the goodbye in the same bytes are
    // already in replies.
    return _bye ? Status::Bye : Status::Ok;
}

void ClientProtocol::append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& message)
{
    out.insert(out.end(), message.begin(), message.end());
}

bool ClientProtocol::handle(tesproto::MessageType type, const std::uint8_t* payload, std::size_t size, World& world,
                            std::vector<std::uint8_t>& replies)
{
    using tesproto::MessageType;
    if (_bye)
        return false; // nothing may follow a goodbye
    if (_shutdown)
        return true; // the robot is going down: the rest is not read
    if (type == MessageType::Hello) {
        // A second HELLO is refused just like one that does not decode.
        if (_greeted || !tesproto::decodeHello(payload, size, _hello))
            return false;
        _greeted = true;
        append(replies, tesproto::encodeWelcome({}));
        append(replies, tesproto::encodeInfo(_info));
        return true;
    }
    // Before the greeting even a BYE is refused.
    if (!_greeted)
        return false;
    if (type == MessageType::Bye) {
        _bye = true;
        return true;
    }
    if (type != MessageType::Command || !tesproto::decodeCommand(payload, size, _lastCommand))
        return false;
    // Applied before the readings are taken, so the reply carries this command's sequence number
    // and a world that already has the command.
    world.applyCommand(_lastCommand);
    _lastSequence = _lastCommand.sequence;
    ++_commandCount;
    // Takes effect from the next message on; the command that asks for the shutdown is still
    // answered.
    _shutdown = _lastCommand.shutdown;
    append(replies, tesproto::encodeState(world.readings(_lastSequence)));
    // Runs after the reply is encoded, so steps the hook makes show up in the next reply, not this
    // one.
    if (_afterEachCommand)
        _afterEachCommand();
    return true;
}

} // namespace tessim
