// The simulator's side of the link: the control language, the client protocol and the program.
#include "clientprotocol.h"
#include "simcontrol.h"
#include "simprocess.h"
#include "testcontrol.h"

#include "commandmessage.h"
#include "handshakemessages.h"
#include "statemessage.h"

#include <gtest/gtest.h>

using namespace tessim;

TEST(SimLinkTest, ControlLinesAreParsedStrictly)
{
    World world;
    FloorScene scene;
    LinkControls controls;
    ServerStatus status;
    TestControl control(world, scene, controls, status);
    struct Case
    {
        const char* line;
        const char* reply;
    };
    const Case cases[] = {
        {"pose 100 -50 45", "ok"},       {"get pose", "ok 100 -50 45"}, {"pose 1 2", "error bad arguments"},
        {"pose 1 2 nan", "error bad arguments"}, {"pose 1 2 3x", "error bad arguments"},
        {"set di 7 1", "ok"},            {"set di 8 1", "error bad arguments"}, {"set di 1 2", "error bad arguments"},
        {"set adc 0 3.3", "ok"},         {"set adc -1 1", "error bad arguments"},
        {"get motor 2", "ok 0 0 0"},     {"get motor 3", "error bad arguments"},
        {"get distance 0", "error bad arguments"}, {"step 100001", "error bad arguments"},
        {"step 3", "ok"},                {"get time", "ok 30"},
        {"obstacle 0 0 -5", "error bad arguments"}, {"obstacles clear", "ok"},
        {"disc 1 2 3 256 0 0", "error bad arguments"}, {"scene plaid", "error bad arguments"},
        {"camera fps 0", "error bad arguments"}, {"camera fps 15", "ok"},
        {"silence maybe", "error bad arguments"}, {"busy on", "ok"},
        {"drop", "error no client"},     {"badframe", "error no image stream"},
        {"", "error empty line"},        {"launch", "error unknown command"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(control.execute(c.line), c.reply) << c.line;
    EXPECT_TRUE(controls.busy);
    EXPECT_EQ(controls.cameraFps, 15);
    EXPECT_EQ(world.pose().phi, 45.0);
    EXPECT_FALSE(controls.dropRequested);
}

TEST(SimLinkTest, ClientMustGreetFirstAndOnce)
{
    World world;
    std::vector<std::uint8_t> replies;
    std::vector<std::uint8_t> command = tesproto::encodeCommand({});
    tesproto::HelloMessage hello;
    hello.imagePort = 4000;
    std::vector<std::uint8_t> greeting = tesproto::encodeHello(hello);

    ClientProtocol early({false, "x"});
    EXPECT_EQ(early.receive(command.data(), command.size(), world, replies), ClientProtocol::Status::Violation);

    ClientProtocol client({true, "info"});
    ASSERT_EQ(client.receive(greeting.data(), greeting.size(), world, replies), ClientProtocol::Status::Ok);
    EXPECT_EQ(replies.size(), 2 * tesproto::MessageHeaderSize + tesproto::WelcomePayloadSize
                                  + tesproto::InfoFixedSize + 4);
    replies.clear();
    tesproto::CommandMessage c;
    c.sequence = 41;
    c.digitalOutputs = 0x10;
    command = tesproto::encodeCommand(c);
    ASSERT_EQ(client.receive(command.data(), command.size(), world, replies), ClientProtocol::Status::Ok);
    ASSERT_EQ(replies.size(), tesproto::MessageHeaderSize + tesproto::StatePayloadSize);
    tesproto::StateMessage state;
    ASSERT_TRUE(tesproto::decodeState(replies.data() + tesproto::MessageHeaderSize, tesproto::StatePayloadSize, state));
    EXPECT_EQ(state.sequenceEcho, 41u);
    EXPECT_EQ(world.digitalOutputs(), 0x10);
    EXPECT_EQ(client.receive(greeting.data(), greeting.size(), world, replies), ClientProtocol::Status::Violation);
}

TEST(SimLinkTest, ProgramPrintsItsPortsAndAnswers)
{
    SimProcess sim;
    ASSERT_TRUE(sim.running());
    EXPECT_EQ(sim.firstLine(), std::to_string(sim.port())) << "the first line is the robot port alone";
    EXPECT_NE(sim.port(), sim.controlPort());
    SimControl control(sim.controlPort());
    ASSERT_TRUE(control.connected());
    EXPECT_EQ(control.command("get status"), "ok 0 0 0 0");
    EXPECT_EQ(control.command("pose 10 20 30"), "ok");
    EXPECT_EQ(control.values("get pose"), std::vector<double>({10, 20, 30}));
}
