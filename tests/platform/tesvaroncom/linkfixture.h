#pragma once

#include "callbackrecorder.h"
#include "support/simcontrol.h"
#include "support/simprocess.h"
#include "support/waitfor.h"
#include "tesvaroncom.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

// A simulator process, its test-control channel and a library connected to it. The image port
// is chosen freely so that tests can run side by side.
class LinkFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Connects and waits for the connected callback; the library exchanges by itself afterwards
    // unless `driven`.
    void connect(bool driven = false);
    // Runs update() until the simulator shows what `condition` wants.
    bool exchangeUntil(const std::function<bool()>& condition);
    // A loopback port on which nothing listens at the moment.
    static std::uint16_t unusedPort();
    // The test-control answer as numbers ("get status", "get outputs" ...).
    std::vector<double> sim(const std::string& line) { return _control->values(line); }
    void simOk(const std::string& line) { ASSERT_EQ(_control->command(line), "ok") << line; }

    std::unique_ptr<SimProcess> _sim;
    std::unique_ptr<SimControl> _control;
    std::unique_ptr<TesvaronCom> _com;
    std::unique_ptr<CallbackRecorder> _callbacks;
};
