#include "JackServer.h"
#include "RecordingProcessor.h"
#include "TimebaseMaster.h"
#include "tests/framework/core/TemporaryHome.h"
#include "standalone/JackTransportDeviceType.h"
#include "standalone/Player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{
// A real JACK server with the player on a JACK device of the program's own
// device type, connected to the dummy backend's two capture and playback
// ports.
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
        transport = dynamic_cast<juce::AudioDeviceTransport*> (device.get());
        ASSERT_NE (transport, nullptr);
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
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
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
    JackTransportDeviceType type { std::unique_ptr<juce::AudioIODeviceType> (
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
