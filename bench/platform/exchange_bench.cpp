// The robot link against a simulator process on loopback: one exchange (command out, readings
// back) beside a bare loopback TCP ping-pong of 64 bytes, the floor under any exchange on this
// machine; and camera frames at 640 x 480 JPEG as fast as the robot sends them.
// Run: build/bench/tesvaroncom_bench --benchmark_filter='exchange|pingPong' --benchmark_repetitions=9
//      --benchmark_enable_random_interleaving=true
#include "support/simcontrol.h"
#include "support/simprocess.h"
#include "tesvaroncom.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

namespace {

constexpr std::size_t PingSize = 64;

// Moves exactly PingSize bytes in one direction, so `data` must hold that many. TCP may pass on
// fewer bytes than asked, so the loop resumes at the offset reached: after 40 bytes the next call
// asks for 24. A result of 0 (the peer has closed) or below ends it with false. MSG_NOSIGNAL turns
// a send to a closed peer into such an error instead of a SIGPIPE that would end the process.
bool transfer(int fd, std::uint8_t* data, bool sending)
{
    for (std::size_t done = 0; done < PingSize;) {
        ssize_t n = sending ? ::send(fd, data + done, PingSize - done, MSG_NOSIGNAL)
                            : ::recv(fd, data + done, PingSize - done, 0);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Switches off Nagle's algorithm, which can hold a small message back until earlier data is
// acknowledged and would add that wait to the measured time.
void noDelay(int fd)
{
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Two plain blocking sockets on loopback; a thread of its own echoes every message.
class EchoPair
{
public:
    EchoPair()
    {
        int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port stays 0 from the initialisation, so the kernel picks a free one; getsockname
        // then writes it into `addr` for the connect below.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 1) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
            ::close(listener);
            return;
        }
        _client = ::socket(AF_INET, SOCK_STREAM, 0);
        // One thread can do both ends: the kernel completes the connection in the listen backlog,
        // so connect returns before accept is called.
        if (::connect(_client, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
            _server = ::accept(listener, nullptr, nullptr);
        ::close(listener);
        noDelay(_client);
        noDelay(_server);
        // The descriptor is captured by value. The thread blocks in recv between messages and ends
        // at the first transfer that fails.
        _echo = std::thread([fd = _server] {
            std::array<std::uint8_t, PingSize> buffer{};
            while (transfer(fd, buffer.data(), false) && transfer(fd, buffer.data(), true)) {}
        });
    }
    // The order matters: the shutdown ends the stream, which wakes the echo thread from its
    // blocking recv, and only then can join return. The descriptors are closed last, when the
    // thread no longer uses them.
    ~EchoPair()
    {
        ::shutdown(_client, SHUT_RDWR);
        if (_echo.joinable())
            _echo.join();
        ::close(_client);
        ::close(_server);
    }
    bool valid() const { return _server >= 0; }
    bool pingPong(std::uint8_t* data) const { return transfer(_client, data, true) && transfer(_client, data, false); }

private:
    int _client = -1;
    int _server = -1;
    std::thread _echo;
};

void pingPong(benchmark::State& state)
{
    EchoPair pair;
    if (!pair.valid()) {
        state.SkipWithError("no loopback");
        return;
    }
    std::array<std::uint8_t, PingSize> data{};
    for (auto _ : state) {
        if (!pair.pingPong(data.data()))
            state.SkipWithError("echo failed");
    }
}
// Real time counts because much of a round trip is spent waiting for the echo thread, which this
// thread's CPU time would not show.
BENCHMARK(pingPong)->UseRealTime()->Unit(benchmark::kMicrosecond);

bool connectTo(TesvaronCom& com, const SimProcess& sim)
{
    com.setImagePort(0);
    com.stopAsyncCommunication();
    return sim.running() && com.connectToHost(sim.address().c_str(), false) && com.isConnected();
}

void exchangeRoundTrip(benchmark::State& state)
{
    SimProcess sim;
    TesvaronCom com;
    if (!connectTo(com, sim)) {
        state.SkipWithError("no simulator");
        return;
    }
    for (auto _ : state) {
        com.addVelocity(0, 100.0f, 1.0f);
        if (!com.update())
            state.SkipWithError("no answer");
    }
}
BENCHMARK(exchangeRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void cameraFramesReceived(benchmark::State& state)
{
    SimProcess sim;
    SimControl control(sim.controlPort());
    TesvaronCom com;
    if (!connectTo(com, sim) || control.command("camera fps 100") != "ok") {
        state.SkipWithError("no simulator");
        return;
    }
    TesvaronCameraParameters camera;
    camera.resolution = 1;
    camera.flag = 1;
    com.setCameraParameters(camera);
    com.setImageRequest(true);
    com.startAsyncCommunication();
    std::int64_t frames = 0;
    for (auto _ : state) {
        const TesvaronImage* image = nullptr;
        // Polls until a frame is there. At 100 frames a second one is due about every 10 ms, so a
        // 200 microsecond sleep adds little to the interval.
        while (!(image = com.lockImage()))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        // The image is read between lock and unlock only, and the unlock follows a lock that
        // returned an image.
        if (image->width != 640)
            state.SkipWithError("wrong size");
        com.unlockImage();
        ++frames;
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(cameraFramesReceived)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
