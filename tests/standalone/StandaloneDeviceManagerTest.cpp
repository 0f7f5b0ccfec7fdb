#include "JackServer.h"
#include "NoJackServer.h"
#include "framework/ui/devices/AudioDeviceSelectorComponent.h"
#include "standalone/JackDeviceType.h"
#include "standalone/StandaloneDeviceManager.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <atomic>

TEST (StandaloneDeviceManager, OffersJuceTypesInJuceOrderWithJackWrapped)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::AudioDeviceManager plain;
    StandaloneDeviceManager manager;

    const auto& expected = plain.getAvailableDeviceTypes();
    const auto& types = manager.getAvailableDeviceTypes();
    ASSERT_EQ (types.size(), expected.size());

    int jackTypes = 0;
    for (int i = 0; i < types.size(); ++i)
    {
        EXPECT_EQ (types[i]->getTypeName(), expected[i]->getTypeName());
        const auto wrapped = dynamic_cast<JackDeviceType*> (types[i]) != nullptr;
        EXPECT_EQ (wrapped, types[i]->getTypeName() == "JACK");
        jackTypes += wrapped ? 1 : 0;
    }
    EXPECT_EQ (jackTypes, 1);
}

namespace
{
// What libjack reported since the count was last cleared: every client
// that could not reach a server is reported.
std::atomic<int> jackReports { 0 };

// A starved machine is slow to open a device.
constexpr int jackOpenWaitMs = 60000;

bool onJack (juce::AudioDeviceManager& manager)
{
    auto* device = manager.getCurrentAudioDevice();
    return device != nullptr && device->getTypeName() == "JACK" && device->isOpen();
}

const char* const storedJackSetup =
    "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" audioInputDeviceName=\"system\"/>";
}

// With no server, a start tries no JACK client, whose library would start
// threads a busy machine may crash, whatever setup is stored: JACK's, the
// ALSA one, or none.
TEST (StandaloneDeviceManager, TriesNoJackClientAtAStartWithoutServer)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const NoJackServer noServer;
    jack_set_error_function ([] (const char*) { ++jackReports; });
    const juce::String setups[] = {
        "",
        "<DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"none here\"/>",
        "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" audioInputDeviceName=\"system\"/>",
    };
    for (const auto& text : setups)
    {
        SCOPED_TRACE (text.isEmpty() ? "no setup" : text.toStdString());
        const auto setup = juce::parseXML (text);
        jackReports = 0;
        StandaloneDeviceManager manager;
        manager.start (2, 2, setup.get());
        EXPECT_EQ (jackReports.load(), 0);
        auto* device = manager.getCurrentAudioDevice();
        EXPECT_TRUE (device == nullptr || device->getTypeName() != "JACK");
    }
}

// A server that lists its devices only after the start gave up waiting for
// it (halted here, as a machine that does not schedule it): the start goes
// on without JACK, and opens the stored JACK setup once it is listed.
TEST (StandaloneDeviceManager, OpensTheStoredJackSetupListedAfterTheStart)
{
    juce::ScopedJuceInitialiser_GUI gui;
    JackServer server;
    if (! server.getSkipReason().empty())
        GTEST_SKIP() << server.getSkipReason();
    ASSERT_TRUE (server.getError().empty()) << server.getError();
    const auto setup = juce::parseXML (storedJackSetup);

    StandaloneDeviceManager manager;
    server.halt();
    manager.start (2, 2, setup.get());
    server.goOn();
    EXPECT_FALSE (onJack (manager));
    EXPECT_TRUE (messageloop::runUntil ([&] { return onJack (manager); }, jackOpenWaitMs));
    EXPECT_EQ (manager.getAudioDeviceSetup().outputDeviceName, "system");
    manager.closeAudioDevice();
}

// The server is not up yet as the program starts with JACK stored (or
// refused the start's scan): the choice waits, and opens once the server
// answers a later scan.
TEST (StandaloneDeviceManager, OpensTheStoredJackSetupOfAServerUpAfterTheStart)
{
    juce::ScopedJuceInitialiser_GUI gui;
    JackServer server;
    if (! server.getSkipReason().empty())
        GTEST_SKIP() << server.getSkipReason();
    ASSERT_TRUE (server.getError().empty()) << server.getError();
    const auto setup = juce::parseXML (storedJackSetup);

    server.stopNow();
    StandaloneDeviceManager manager;
    manager.start (2, 2, setup.get());
    EXPECT_FALSE (onJack (manager));
    server.startAgain();
    ASSERT_TRUE (server.getError().empty()) << server.getError();
    EXPECT_TRUE (messageloop::runUntil ([&] { return onJack (manager); }, jackOpenWaitMs));
    EXPECT_EQ (manager.getAudioDeviceSetup().outputDeviceName, "system");
    manager.closeAudioDevice();
}

namespace
{
// JACK picked on the Devices page, as the user picks it, or by the
// program itself, while the server does not answer.
class JackPickedWhileHalted : public testing::TestWithParam<bool>
{
};
}

// The server is halted as JACK is picked (a machine that does not schedule
// it) and answers seconds later: the page says it is still looking, and JACK
// opens without a second pick.
TEST_P (JackPickedWhileHalted, OpensOnceTheServerAnswers)
{
    const auto onThePage = GetParam();
    juce::ScopedJuceInitialiser_GUI gui;
    JackServer server;
    if (! server.getSkipReason().empty())
        GTEST_SKIP() << server.getSkipReason();
    ASSERT_TRUE (server.getError().empty()) << server.getError();
    const auto alsa = juce::parseXML ("<DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"none here\"/>");
    StandaloneDeviceManager manager;
    manager.start (2, 2, alsa.get());
    wex::AudioDeviceSelectorComponent page (manager, 0, 2, 0, 2, false, false, false, false);
    auto* typeBox = page.getDeviceTypeBox();
    ASSERT_NE (typeBox, nullptr);

    server.halt();
    if (onThePage)
    {
        for (int i = 0; i < typeBox->getNumItems(); ++i)
            if (typeBox->getItemText (i) == "JACK")
                typeBox->setSelectedItemIndex (i, juce::sendNotificationSync);
    }
    else
    {
        manager.setCurrentAudioDeviceType ("JACK", true);
    }
    // Looked at while the server is still halted: nothing can have opened.
    const auto looking = [&page]
    {
        auto* panel = page.getSettingsPanel();
        auto* box = panel != nullptr ? panel->getOutputDeviceBox() : nullptr;
        return box != nullptr && box->getSelectedId() == 0
               && box->getTextWhenNothingSelected() == "Looking for JACK's devices...";
    };
    const auto lookingShown = messageloop::runUntil (looking, jackOpenWaitMs);
    server.goOn();
    EXPECT_TRUE (lookingShown);
    EXPECT_EQ (manager.getCurrentAudioDeviceType(), "JACK");

    EXPECT_TRUE (messageloop::runUntil ([&] { return onJack (manager); }, jackOpenWaitMs));
    EXPECT_EQ (manager.getAudioDeviceSetup().outputDeviceName, "system");
    EXPECT_EQ (manager.getAudioDeviceSetup().inputDeviceName, "system");
    EXPECT_TRUE (messageloop::runUntil (
        [&page]
        {
            auto* panel = page.getSettingsPanel();
            return panel != nullptr && panel->getOutputDeviceBox()->getText() == "system";
        },
        jackOpenWaitMs));
    manager.closeAudioDevice();
}

INSTANTIATE_TEST_SUITE_P (Picks, JackPickedWhileHalted, testing::Bool(),
                          [] (const testing::TestParamInfo<bool>& info)
                          { return info.param ? "OnTheDevicesPage" : "ByTheProgram"; });
