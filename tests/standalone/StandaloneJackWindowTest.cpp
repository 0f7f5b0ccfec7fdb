#include "JackServer.h"
#include "StandaloneWindowTest.h"
#include "framework/core/util/ProcessWidePointer.h"
#include "framework/ui/controls/TransportTempo.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <vector>

namespace
{
const juce::String jackLine = "AUDIO out: system 2 in: system 2 sample-rate: " + juce::String (JackServer::sampleRate)
                              + "Hz buffer-size: " + juce::String (JackServer::blockSize);

// The main window on a private JACK server (dummy backend, 48 kHz, 256
// frames).
class StandaloneJackWindowTest : public StandaloneWindowTest
{
protected:
    void SetUp() override
    {
        StandaloneWindowTest::SetUp();
        if (IsSkipped())
            return;
        if (! server.getSkipReason().empty())
            GTEST_SKIP() << server.getSkipReason();
        ASSERT_TRUE (server.getError().empty()) << server.getError();
    }

    // The blocks the processor ran in the given time.
    std::vector<RecordingProcessor::Block> blocksWithin (int milliseconds)
    {
        std::vector<RecordingProcessor::Block> blocks;
        pumpUntil (
            [this, &blocks]
            {
                for (const auto& block : processor().takeBlocks())
                    blocks.push_back (block);
                return false;
            },
            milliseconds);
        return blocks;
    }

    bool logged (const juce::String& line)
    {
        return pumpUntil ([this, &line] { return loggedLines().contains (line); }, 5000);
    }

    // Opens the main window and picks JACK as a user would. With the server
    // up JACK may already be the default device, which is no choice of the
    // user's: it is picked from another type.
    void openOnJack()
    {
        openMainWindow();
        auto& devices = window->getDeviceManager();
        devices.setCurrentAudioDeviceType ("ALSA", false);
        devices.setCurrentAudioDeviceType ("JACK", true);
        ASSERT_NE (devices.getCurrentAudioDevice(), nullptr);
        EXPECT_TRUE (logged (jackLine)) << loggedLines().joinIntoString ("\n");
    }

    // Whether a client of that name has ports in the server's graph.
    static bool clientHasPorts (const char* clientName)
    {
        jack_status_t status {};
        auto* observer = jack_client_open ("echolith-observer", JackNoStartServer, &status);
        if (observer == nullptr)
            return false;
        const auto pattern = std::string ("^") + clientName + ":";
        const char** ports = jack_get_ports (observer, pattern.c_str(), nullptr, 0);
        const auto found = ports != nullptr && ports[0] != nullptr;
        jack_free (ports);
        jack_client_close (observer);
        return found;
    }

    JackServer server;
};
}

TEST_F (StandaloneJackWindowTest, RunsOnJackRemembersItAndLetsGoCleanly)
{
    ASSERT_NO_FATAL_FAILURE (openOnJack());
    EXPECT_TRUE (windowPreferences().getValue ("AudioSetup").contains ("deviceType=\"JACK\""))
        << windowPreferences().getValue ("AudioSetup");
    EXPECT_TRUE (clientHasPorts ("Echolith"));

    // The player's own transport moves on with the audio, block by block.
    const auto blocks = blocksWithin (300);
    ASSERT_GE (blocks.size(), 2u);
    const auto perBlock = JackServer::blockSize * 120.0 / (JackServer::sampleRate * 60.0);
    for (size_t i = 1; i < blocks.size(); ++i)
        EXPECT_NEAR (blocks[i].ppqPosition - blocks[i - 1].ppqPosition, perBlock, 1.0e-9);

    // Gone while the server still calls: nothing may reach what it freed.
    window.reset();
    EXPECT_EQ (ProcessWidePointer<StandaloneDevices>::get(), nullptr);
    EXPECT_EQ (ProcessWidePointer<TransportTempo>::get(), nullptr);

    openMainWindow();
    auto* type = window->getDeviceManager().getCurrentDeviceTypeObject();
    ASSERT_NE (type, nullptr);
    EXPECT_EQ (type->getTypeName(), "JACK");
    EXPECT_NE (window->getDeviceManager().getCurrentAudioDevice(), nullptr);
    EXPECT_TRUE (logged (jackLine)) << loggedLines().joinIntoString ("\n");
    EXPECT_FALSE (blocksWithin (100).empty());
}

// The server goes away under the program: it keeps running, and the user
// can pick another device type.
TEST_F (StandaloneJackWindowTest, SurvivesItsServerGoingAway)
{
    ASSERT_NO_FATAL_FAILURE (openOnJack());

    server.stopNow();
    pumpUntil ([] { return false; }, 1000);
    auto& devices = window->getDeviceManager();
    devices.setCurrentAudioDeviceType ("ALSA", true);
    EXPECT_EQ (devices.getCurrentAudioDeviceType(), "ALSA");
    window.reset();
}
