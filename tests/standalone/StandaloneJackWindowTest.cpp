#include "JackClientMonitor.h"
#include "JackServer.h"
#include "StandaloneWindowTest.h"
#include "framework/core/util/ProcessWidePointer.h"
#include "framework/ui/controls/TransportTempo.h"
#include "framework/ui/devices/AudioDeviceSelectorComponent.h"
#include "framework/ui/devices/ChannelSelectorListBox.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"
#include "tests/framework/editor/preferences/PreferencesTestSupport.h"
#include "tests/framework/ui/devices/ComboBoxMenu.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A starved machine is slow to open a device, run its blocks and answer a
// menu.
constexpr int jackWaitMs = 30000;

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

    // The blocks the processor ran from now until it ran the given number;
    // fewer when they did not come.
    std::vector<RecordingProcessor::Block> awaitBlocks (size_t count)
    {
        std::vector<RecordingProcessor::Block> blocks;
        pumpUntil (
            [this, &blocks, count]
            {
                for (const auto& block : processor().takeBlocks())
                    blocks.push_back (block);
                return blocks.size() >= count;
            },
            jackWaitMs);
        return blocks;
    }

    bool logged (const juce::String& line)
    {
        return pumpUntil ([this, &line] { return loggedLines().contains (line); }, jackWaitMs);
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

    // Whether a client of that name has ports in the server's graph, as
    // jack_lsp tells: a client of this process would be a second one beside
    // the program's, which libjack may hang on closing.
    static bool clientHasPorts (const juce::String& clientName)
    {
        juce::ChildProcess lsp;
        if (! lsp.start ("jack_lsp"))
            return false;
        juce::StringArray ports;
        ports.addLines (lsp.readAllProcessOutput());
        for (const auto& port : ports)
            if (port.startsWith (clientName + ":"))
                return true;
        return false;
    }

    bool hasNoDeviceWithin (int milliseconds)
    {
        return pumpUntil ([this] { return window->getDeviceManager().getCurrentAudioDevice() == nullptr; },
                          milliseconds);
    }

    // The "Devices" page of the Preferences dialog, opened as the options
    // menu opens it.
    wex::AudioDeviceSelectorComponent* openDevicesPage()
    {
        processor().handleUICommand (1007, 0); // Preferences
        preferences = findModal<WexModalDialogWindow>();
        auto* dialog = preferencesDialogIn (preferences);
        return dialog != nullptr ? showPreferencesPage<wex::AudioDeviceSelectorComponent> (*dialog, "Devices")
                                 : nullptr;
    }

    void closePreferences()
    {
        if (preferences == nullptr)
            return;
        preferences->exitModalState (0);
        pumpUntil ([this] { return preferences == nullptr; });
    }

    // Picks an item as a click into the box's menu does; false when the box
    // does not offer it.
    static bool pick (juce::ComboBox* box, const juce::String& item)
    {
        for (int i = 0; box != nullptr && i < box->getNumItems(); ++i)
            if (box->getItemText (i) == item)
            {
                box->setSelectedItemIndex (i, juce::sendNotificationSync);
                return true;
            }
        return false;
    }

    // Picks the item from the box's menu as a user does, and waits until
    // the program has a device again.
    bool chooseFromMenuToOpen (juce::ComboBox* box, const juce::String& item)
    {
        return box != nullptr && chooseFromComboBoxMenu (*box, item, jackWaitMs)
               && pumpUntil ([this] { return window->getDeviceManager().getCurrentAudioDevice() != nullptr; },
                             jackWaitMs);
    }

    static juce::StringArray itemsOf (const juce::ComboBox& box)
    {
        juce::StringArray items;
        for (int i = 0; i < box.getNumItems(); ++i)
            items.add (box.getItemText (i));
        return items;
    }

    // What the page shows without a device: "No Device", none of the dead
    // server's devices offered, and no rate or buffer size.
    static void expectShowsNoDevice (wex::AudioDeviceSelectorComponent& page)
    {
        ASSERT_NE (page.getDeviceTypeBox(), nullptr);
        EXPECT_EQ (page.getDeviceTypeBox()->getText(), "JACK");
        auto* panel = page.getSettingsPanel();
        ASSERT_NE (panel, nullptr);
        ASSERT_NE (panel->getOutputDeviceBox(), nullptr);
        EXPECT_EQ (panel->getOutputDeviceBox()->getText(), "No Device");
        EXPECT_EQ (itemsOf (*panel->getOutputDeviceBox()), juce::StringArray ("No Device"));
        EXPECT_EQ (panel->getSampleRateBox(), nullptr);
        EXPECT_EQ (panel->getBufferSizeBox(), nullptr);
    }

    JackServer server;
    juce::Component::SafePointer<WexModalDialogWindow> preferences;
};

}

TEST_F (StandaloneJackWindowTest, RunsOnJackRemembersItAndLetsGoCleanly)
{
    ASSERT_NO_FATAL_FAILURE (openOnJack());
    EXPECT_TRUE (windowPreferences().getValue ("AudioSetup").contains ("deviceType=\"JACK\""))
        << windowPreferences().getValue ("AudioSetup");
    EXPECT_TRUE (clientHasPorts ("Echolith"));

    // The player's own transport moves on with the audio, block by block.
    const auto blocks = awaitBlocks (3);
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
    EXPECT_FALSE (awaitBlocks (1).empty());
}

// The server goes away under the program: it keeps running, and the user
// can pick another device type.
TEST_F (StandaloneJackWindowTest, SurvivesItsServerGoingAway)
{
    ASSERT_NO_FATAL_FAILURE (openOnJack());

    server.stopNow();
    ASSERT_TRUE (hasNoDeviceWithin (jackWaitMs));
    auto& devices = window->getDeviceManager();
    devices.setCurrentAudioDeviceType ("ALSA", true);
    EXPECT_EQ (devices.getCurrentAudioDeviceType(), "ALSA");
    window.reset();
}

namespace
{
struct ServerEnd
{
    int signal;
    bool audioRunning;
    // Or only closes the dialog and quits.
    bool picksAnotherType;
};

void PrintTo (const ServerEnd& end, std::ostream* out)
{
    *out << (end.signal == SIGKILL ? "SIGKILL" : "SIGTERM") << (end.audioRunning ? ", audio running" : ", stopped")
         << (end.picksAnotherType ? ", picks ALSA" : ", quits");
}

class StandaloneJackServerEndTest : public StandaloneJackWindowTest, public ::testing::WithParamInterface<ServerEnd>
{
};
}

// The user meets the dead server in Preferences, picks ALSA there or not,
// closes the dialog and quits. The first client opened after the server
// died (the page's scan of JACK's devices) makes the JACK library delete
// every client of the dead server: one still held and closed afterwards
// crashed the program.
TEST_P (StandaloneJackServerEndTest, PreferencesShowNoDeviceAndAnotherTypeCanBePicked)
{
    ASSERT_NO_FATAL_FAILURE (openOnJack());
    auto& devices = window->getDeviceManager();
    if (! GetParam().audioRunning)
        devices.getCurrentAudioDevice()->stop();

    server.stopNow (GetParam().signal);
    ASSERT_TRUE (hasNoDeviceWithin (jackWaitMs));
    EXPECT_TRUE (logged ("AUDIO stopped: JACK server went away")) << loggedLines().joinIntoString ("\n");
    EXPECT_TRUE (logged ("AUDIO sample-rate: " + juce::String (JackServer::sampleRate)
                         + "Hz buffer-size: " + juce::String (JackServer::blockSize)))
        << loggedLines().joinIntoString ("\n");
    // The user's choice stays for the next start.
    EXPECT_TRUE (windowPreferences().getValue ("AudioSetup").contains ("deviceType=\"JACK\""));

    auto* page = openDevicesPage();
    ASSERT_NE (page, nullptr);
    expectShowsNoDevice (*page);

    if (GetParam().picksAnotherType)
    {
        ASSERT_TRUE (pick (page->getDeviceTypeBox(), "ALSA"));
        EXPECT_EQ (devices.getCurrentAudioDeviceType(), "ALSA");
    }
    closePreferences();
    window.reset();
}

INSTANTIATE_TEST_SUITE_P (Ends, StandaloneJackServerEndTest,
                          ::testing::Values (ServerEnd { SIGTERM, true, true }, ServerEnd { SIGKILL, true, false },
                                             ServerEnd { SIGTERM, false, false }, ServerEnd { SIGKILL, false, true }));

// An open Preferences dialog shows the device gone at once; once the server
// runs again, the user picks it in Preferences and the audio runs again.
TEST_F (StandaloneJackWindowTest, TheServerStartedAgainCanBePicked)
{
    ASSERT_NO_FATAL_FAILURE (openOnJack());
    auto* page = openDevicesPage();
    ASSERT_NE (page, nullptr);

    server.stopNow (SIGKILL);
    ASSERT_TRUE (hasNoDeviceWithin (jackWaitMs));
    // The page hears of the change through the manager's change message,
    // after the manager let the device go.
    pumpUntil (
        [page]
        {
            auto* panel = page->getSettingsPanel();
            return panel != nullptr && panel->getOutputDeviceBox() != nullptr
                   && panel->getOutputDeviceBox()->getText() == "No Device";
        },
        jackWaitMs);
    expectShowsNoDevice (*page);
    closePreferences();

    server.startAgain();
    ASSERT_TRUE (server.getError().empty()) << server.getError();
    processor().takeBlocks();
    page = openDevicesPage();
    ASSERT_NE (page, nullptr);
    auto* panel = page->getSettingsPanel();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (pick (panel->getOutputDeviceBox(), "system"))
        << itemsOf (*panel->getOutputDeviceBox()).joinIntoString (", ");
    EXPECT_NE (window->getDeviceManager().getCurrentAudioDevice(), nullptr);
    EXPECT_TRUE (pumpUntil ([panel] { return panel->getSampleRateBox() != nullptr; }, jackWaitMs));
    EXPECT_FALSE (awaitBlocks (1).empty());
    closePreferences();
    window.reset();
}

namespace
{
// The program's JACK clients: the device's "Echolith" and the device type's
// scan ("JuceJackDummy"), which has no ports.
const std::vector<std::string> jackProgramClients { "Echolith", "JuceJack" };
}

// libjack hangs at times closing one client of a process while another is
// told of it: the program holds one client at a time, through opening,
// the Devices page's scans, switching to ALSA and back, and closing.
TEST_F (StandaloneJackWindowTest, HoldsOneJackClientAtATime)
{
    JackClientMonitor monitor;
    ASSERT_TRUE (monitor.getError().empty()) << monitor.getError();

    ASSERT_NO_FATAL_FAILURE (openOnJack());
    auto* page = openDevicesPage();
    ASSERT_NE (page, nullptr);
    ASSERT_TRUE (pick (page->getDeviceTypeBox(), "ALSA"));
    ASSERT_TRUE (pick (page->getDeviceTypeBox(), "JACK"));
    EXPECT_NE (window->getDeviceManager().getCurrentAudioDevice(), nullptr);
    closePreferences();
    window.reset();

    EXPECT_GE (monitor.countRegistered (jackProgramClients), 3);
    EXPECT_EQ (monitor.getMostAtOnce (jackProgramClients), 1);
}

// Once the server is back, choosing JACK again opens its default ports, as
// the first time.
TEST_F (StandaloneJackWindowTest, ChoosingJackAgainOpensTheServerStartedAgain)
{
    ASSERT_NO_FATAL_FAILURE (openOnJack());
    auto* page = openDevicesPage();
    ASSERT_NE (page, nullptr);

    server.stopNow (SIGKILL);
    ASSERT_TRUE (hasNoDeviceWithin (jackWaitMs));
    ASSERT_TRUE (pick (page->getDeviceTypeBox(), "ALSA"));
    server.startAgain();
    ASSERT_TRUE (server.getError().empty()) << server.getError();

    ASSERT_TRUE (pick (page->getDeviceTypeBox(), "JACK"));
    auto& devices = window->getDeviceManager();
    ASSERT_NE (devices.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (devices.getAudioDeviceSetup().outputDeviceName, "system");
    EXPECT_EQ (devices.getAudioDeviceSetup().inputDeviceName, "system");
    auto* panel = page->getSettingsPanel();
    ASSERT_NE (panel, nullptr);
    ASSERT_NE (panel->getOutputDeviceBox(), nullptr);
    EXPECT_EQ (panel->getOutputDeviceBox()->getText(), "system");
    ASSERT_NE (panel->getInputDeviceBox(), nullptr);
    EXPECT_EQ (panel->getInputDeviceBox()->getText(), "system");
    processor().takeBlocks();
    EXPECT_FALSE (awaitBlocks (1).empty());
    closePreferences();
    window.reset();
}

// The server ends and comes back while the Devices page still shows
// "JACK": choosing that type again opens the server in both directions.
TEST_F (StandaloneJackWindowTest, ChoosingTheJackShownOpensTheServerStartedAgain)
{
    for (const auto signal : { SIGKILL, SIGTERM })
    {
        SCOPED_TRACE (signal == SIGKILL ? "SIGKILL" : "SIGTERM");
        ASSERT_NO_FATAL_FAILURE (openOnJack());
        server.stopNow (signal);
        ASSERT_TRUE (hasNoDeviceWithin (jackWaitMs));
        server.startAgain();
        ASSERT_TRUE (server.getError().empty()) << server.getError();

        auto* page = openDevicesPage();
        ASSERT_NE (page, nullptr);
        ASSERT_EQ (page->getDeviceTypeBox()->getText(), "JACK");
        ASSERT_TRUE (chooseFromMenuToOpen (page->getDeviceTypeBox(), "JACK"));
        auto& devices = window->getDeviceManager();
        ASSERT_NE (devices.getCurrentAudioDevice(), nullptr);
        // The server holds the connections in its graph only cycles after it
        // made them, and the device counts its channels again then.
        EXPECT_TRUE (pumpUntil (
            [&devices]
            {
                auto* device = devices.getCurrentAudioDevice();
                return device != nullptr && device->getActiveOutputChannels().countNumberOfSetBits() == 2
                       && device->getActiveInputChannels().countNumberOfSetBits() == 2;
            },
            jackWaitMs));
        auto* panel = page->getSettingsPanel();
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (panel->getOutputDeviceBox()->getText(), "system");
        EXPECT_EQ (panel->getInputDeviceBox()->getText(), "system");
        processor().takeBlocks();
        EXPECT_FALSE (awaitBlocks (1).empty());
        closePreferences();
        window.reset();
    }
}

// The Devices page stays open while the server ends and starts again: it
// follows the server's devices, gone and back, and a device the user picks
// from either box opens the server in both directions.
TEST_F (StandaloneJackWindowTest, TheOpenPageOffersTheServerStartedAgain)
{
    for (const auto input : { false, true })
    {
        SCOPED_TRACE (input ? "picked as input" : "picked as output");
        ASSERT_NO_FATAL_FAILURE (openOnJack());
        auto* page = openDevicesPage();
        ASSERT_NE (page, nullptr);
        auto* panel = page->getSettingsPanel();
        ASSERT_NE (panel, nullptr);
        ASSERT_NE (panel->getOutputChannelList(), nullptr);
        EXPECT_EQ (panel->getOutputChannelList()->getNumRows(), 1);

        server.stopNow (SIGKILL);
        ASSERT_TRUE (hasNoDeviceWithin (jackWaitMs));
        ASSERT_TRUE (pumpUntil ([panel] { return itemsOf (*panel->getOutputDeviceBox()).size() == 1; }, jackWaitMs));
        expectShowsNoDevice (*page);
        // No channels of the device that went away.
        for (auto* list : { panel->getOutputChannelList(), panel->getInputChannelList() })
        {
            if (list != nullptr)
            {
                EXPECT_EQ (list->getNumRows(), 0);
            }
        }

        server.startAgain();
        ASSERT_TRUE (server.getError().empty()) << server.getError();
        ASSERT_TRUE (chooseFromMenuToOpen (input ? panel->getInputDeviceBox() : panel->getOutputDeviceBox(), "system"))
            << itemsOf (*panel->getOutputDeviceBox()).joinIntoString (", ");
        auto& devices = window->getDeviceManager();
        EXPECT_EQ (devices.getAudioDeviceSetup().outputDeviceName, "system");
        EXPECT_EQ (devices.getAudioDeviceSetup().inputDeviceName, "system");
        EXPECT_EQ (panel->getOutputDeviceBox()->getText(), "system");
        EXPECT_EQ (panel->getInputDeviceBox()->getText(), "system");
        // The device's channels, once it has opened.
        EXPECT_TRUE (pumpUntil (
            [panel]
            { return panel->getOutputChannelList() != nullptr && panel->getOutputChannelList()->getNumRows() == 1; },
            jackWaitMs));
        processor().takeBlocks();
        EXPECT_FALSE (awaitBlocks (1).empty());
        closePreferences();
        window.reset();
    }
}

namespace
{
// Whether the user's stored setup names JACK, or JACK is the default.
class StandaloneJackStartTest : public StandaloneJackWindowTest, public ::testing::WithParamInterface<bool>
{
};
}

// A patchbay sees every client the program registers: at its start the
// program registers its own once, both with a stored JACK setup and with
// JACK as the default, and lists the server's ports through at most one
// other client.
TEST_P (StandaloneJackStartTest, RegistersItsClientOnceAtStart)
{
    const auto stored = GetParam();
    storePreferences (
        [stored] (juce::PropertySet& file)
        {
            if (stored)
                file.setValue ("AudioSetup", "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" "
                                             "audioInputDeviceName=\"system\"/>");
            else
                file.removeValue ("AudioSetup");
        });
    JackClientMonitor monitor;
    ASSERT_TRUE (monitor.getError().empty()) << monitor.getError();
    openMainWindow();
    const auto type = window->getDeviceManager().getCurrentAudioDeviceType();
    if (! stored && type != "JACK")
    {
        window.reset();
        GTEST_SKIP() << "JACK is not the default device type here: " << type
                     << ", listed before it, has devices on this machine";
    }
    ASSERT_NE (window->getDeviceManager().getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (monitor.countRegistered ({ "Echolith" }), 1);
    EXPECT_LE (monitor.countRegistered ({ "JuceJack" }), 1);
    window.reset();
}

INSTANTIATE_TEST_SUITE_P (Setups, StandaloneJackStartTest, ::testing::Bool(),
                          [] (const ::testing::TestParamInfo<bool>& info)
                          { return info.param ? "StoredJackSetup" : "DefaultDevice"; });
