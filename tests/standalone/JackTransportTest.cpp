#include "JackServer.h"
#include "RecordingProcessor.h"
#include "TimebaseMaster.h"
#include "tests/framework/core/TemporaryHome.h"
#include "standalone/JackDeviceType.h"
#include "standalone/StandaloneDeviceManager.h"
#include "support/MessageLoop.h"
#include "standalone/Player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>

namespace
{
// A real JACK server with the player on the program's JACK device, JUCE's
// device opened on the JACK thread, connected to the dummy backend's two
// capture and playback ports.
class JackTransportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! server.getSkipReason().empty())
            GTEST_SKIP() << server.getSkipReason();
        ASSERT_TRUE (server.getError().empty()) << server.getError();

        type.scanForDevices();
        ASSERT_TRUE (type.getDeviceNames (false).contains ("system"));
        device.reset (type.createDevice ("system", "system"));
        ASSERT_NE (device, nullptr);
        transport = device.get();
    }

    void TearDown() override
    {
        if (device != nullptr)
            device->close();
        player.setProcessor (nullptr);
        processor.setPlayHead (nullptr);
    }

    void startPlaying()
    {
        const auto error = device->open (3, 3, JackServer::sampleRate, JackServer::blockSize);
        ASSERT_TRUE (error.isEmpty()) << error;
        processor.deviceTransport = transport;
        processor.setPlayHead (&player);
        player.setProcessor (&processor);
        device->start (&player);
    }

    // Waits until `count` blocks in a row satisfy the test, and gives them;
    // fails after a few seconds without.
    std::vector<RecordingProcessor::Block> awaitBlocks (std::function<bool (const RecordingProcessor::Block&)> test,
                                                        size_t count = 8)
    {
        std::vector<RecordingProcessor::Block> run;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
        while (run.size() < count && std::chrono::steady_clock::now() < deadline)
        {
            // The device starts the player once the JACK thread has opened it.
            messageloop::runFor (20);
            for (const auto& block : processor.takeBlocks())
            {
                if (test (block))
                    run.push_back (block);
                else
                    run.clear();
            }
        }
        EXPECT_GE (run.size(), count) << "the blocks never settled";
        return run;
    }

    JackServer server;
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    RecordingProcessor processor;
    Player player;
    JackDeviceType type { std::unique_ptr<juce::AudioIODeviceType> (
        juce::AudioIODeviceType::createAudioIODeviceType_JACK()) };
    std::unique_ptr<juce::AudioIODevice> device;
    juce::AudioDeviceTransport* transport = nullptr;
};
}

TEST_F (JackTransportTest, ThePlayerFollowsTheTimebaseMasterBlockByBlock)
{
    TimebaseMaster master;
    ASSERT_TRUE (master.isMaster());
    master.publish ({ 3, 2, 480, 1920.0, 140.0 });
    master.startTransport();
    startPlaying();

    // The master publishes the same bar, beat and tick in every cycle: a
    // player that went its own way for a single block would move on.
    for (const auto& block : awaitBlocks ([] (const auto& b) { return b.transportAvailable && b.ppqPosition == 9.25; }))
    {
        EXPECT_EQ (block.bpm, 140.0);
        EXPECT_TRUE (block.playing);
        EXPECT_EQ (block.numSamples, JackServer::blockSize);
    }

    master.publish ({ 5, 1, 0, 960.0, 90.0 });
    for (const auto& block : awaitBlocks ([] (const auto& b) { return b.ppqPosition == 16.0; }))
        EXPECT_EQ (block.bpm, 90.0);

    master.stopTransport();
    for (const auto& block : awaitBlocks ([] (const auto& b) { return ! b.playing; }))
    {
        EXPECT_TRUE (block.transportAvailable);
        EXPECT_EQ (block.ppqPosition, 16.0);
        EXPECT_EQ (block.bpm, 90.0);
    }
}

TEST_F (JackTransportTest, WithoutATimebaseMasterThePlayerKeepsItsOwnTransport)
{
    startPlaying();
    player.setTempo (150.0);

    const auto blocks = awaitBlocks ([] (const auto& b) { return b.bpm == 150.0; });
    ASSERT_FALSE (blocks.empty());
    const auto perBlock = JackServer::blockSize * 150.0 / (JackServer::sampleRate * 60.0);
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        EXPECT_FALSE (blocks[i].transportAvailable);
        EXPECT_TRUE (blocks[i].playing);
        if (i > 0)
        {
            EXPECT_NEAR (blocks[i].ppqPosition - blocks[i - 1].ppqPosition, perBlock, 1.0e-9);
        }
    }
}

namespace
{
struct PublishedPosition
{
    const char* name;
    TimebaseMaster::Bbt published;
    // The device's transport once it reads that; a row without one keeps the
    // position of the row before.
    bool available;
    double bpm;
    double ppqPosition;
};

constexpr auto positionBeforeRow = 16.0;
// A tempo no row publishes, so that a row's tempo tells its blocks apart.
const TimebaseMaster::Bbt bbtBeforeRow { 5, 1, 0, 960.0, 77.0 };

TimebaseMaster::Bbt bbtOf (int bar, int beat, int tick, double ticksPerBeat, double bpm, float beatsPerBar = 4.0f,
                           bool barBeatTick = true)
{
    return { bar, beat, tick, ticksPerBeat, bpm, beatsPerBar, barBeatTick };
}

const PublishedPosition publishedPositions[] = {
    { "bar 3, beat 2, tick 480 of 1920", bbtOf (3, 2, 480, 1920.0, 140.0), true, 140.0, 9.25 },
    { "the start of the song", bbtOf (1, 1, 0, 1920.0, 120.0), true, 120.0, 0.0 },
    { "whole ticks per part", bbtOf (2, 3, 1, 2.5, 90.0), true, 90.0, (10.0 + 5.0 + 1.0) / 2.5 },
    // 0.4 ticks per beat: the bar's ticks are 1.6 -> 1 and the beat's 0.8 ->
    // 0, where one cut of the sum would give 2.
    { "each part cut to whole ticks on its own", bbtOf (2, 3, 0, 0.4, 120.0), true, 120.0, 1.0 / 0.4 },
    { "beats per bar are ignored", bbtOf (2, 4, 0, 1920.0, 60.0, 3.0f), true, 60.0, 7.0 },
    { "just above 1 bpm", bbtOf (1, 2, 0, 1920.0, 1.0000001), true, 1.0000001, 1.0 },
    { "a tempo of exactly 1 bpm", bbtOf (3, 2, 480, 1920.0, 1.0), false, 0.0, positionBeforeRow },
    { "no bar-beat-tick bit", bbtOf (3, 2, 480, 1920.0, 140.0, 4.0f, false), false, 0.0, positionBeforeRow },
    { "no ticks per beat", bbtOf (3, 2, 480, 0.0, 140.0), false, 0.0, positionBeforeRow },
    { "an endless tempo", bbtOf (3, 2, 480, 1920.0, std::numeric_limits<double>::infinity()), false, 0.0,
      positionBeforeRow },
    { "a tempo that is no number", bbtOf (3, 2, 480, 1920.0, std::numeric_limits<double>::quiet_NaN()), false, 0.0,
      positionBeforeRow },
};
}

// What the device makes of a master's bar, beat and tick, read in its own
// process callback, row by row on one server.
TEST_F (JackTransportTest, TheDeviceReadsTheMastersPositionInItsProcessCallback)
{
    TimebaseMaster master;
    ASSERT_TRUE (master.isMaster());
    master.startTransport();
    startPlaying();

    for (const auto& row : publishedPositions)
    {
        SCOPED_TRACE (row.name);
        master.publish (bbtBeforeRow);
        awaitBlocks ([] (const auto& b)
                     { return b.transportAvailable && b.transportPpqPosition == positionBeforeRow; });

        master.publish (row.published);
        const auto blocks = awaitBlocks (
            [&row] (const auto& b)
            {
                return b.transportAvailable == row.available
                       && (row.available ? b.transportBpm == row.published.bpm : b.transportBpm == 0.0);
            });
        ASSERT_FALSE (blocks.empty());
        for (const auto& block : blocks)
        {
            EXPECT_EQ (block.transportPlaying, row.available);
            EXPECT_DOUBLE_EQ (block.transportBpm, row.bpm);
            EXPECT_DOUBLE_EQ (block.transportPpqPosition, row.ppqPosition);
        }
    }
}
