#pragma once

#include "world.h"

#include "handshakemessages.h"
#include "messageframing.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessim {

// The robot's side of the control channel for one client: HELLO first and once, then COMMANDs,
// each applied to the world and answered with the readings. Anything else ends the link.
class ClientProtocol
{
public:
    enum class Status { Ok, Violation, Bye };

    explicit ClientProtocol(tesproto::InfoMessage info);

    // Feeds bytes from the client; appends what is to be sent back to `replies`.
    Status receive(const std::uint8_t* data, std::size_t size, World& world, std::vector<std::uint8_t>& replies);

    bool greeted() const { return _greeted; }
    const tesproto::HelloMessage& hello() const { return _hello; }
    std::uint32_t lastSequence() const { return _lastSequence; }
    std::uint64_t commandCount() const { return _commandCount; }
    bool shutdownRequested() const { return _shutdown; }
    bool imagesRequested() const { return _lastCommand.imageRequest; }
    const TesvaronCameraParameters& camera() const { return _lastCommand.camera; }
    void setInfo(const tesproto::InfoMessage& info) { _info = info; }
    // Called after each command is applied and answered, before the next one of a batch: in
    // lock-step the world moves on here.
    void setAfterEachCommand(std::function<void()> hook) { _afterEachCommand = std::move(hook); }
    const tesproto::InfoMessage& info() const { return _info; }

private:
    bool handle(tesproto::MessageType type, const std::uint8_t* payload, std::size_t size, World& world,
                std::vector<std::uint8_t>& replies);
    static void append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& message);

    tesproto::MessageAssembler _messages;
    tesproto::InfoMessage _info;
    tesproto::HelloMessage _hello;
    tesproto::CommandMessage _lastCommand;
    std::uint32_t _lastSequence = 0;
    std::uint64_t _commandCount = 0;
    std::function<void()> _afterEachCommand;
    bool _greeted = false;
    bool _bye = false;
    bool _shutdown = false;
};

} // namespace tessim
