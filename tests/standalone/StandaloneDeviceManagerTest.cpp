#include "JackServer.h"
#include "NoJackServer.h"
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
    const auto setup = juce::parseXML (
        "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" audioInputDeviceName=\"system\"/>");
    const auto onJack = [] (juce::AudioDeviceManager& manager)
    {
        auto* device = manager.getCurrentAudioDevice();
        return device != nullptr && device->getTypeName() == "JACK" && device->isOpen();
    };

    StandaloneDeviceManager manager;
    server.halt();
    manager.start (2, 2, setup.get());
    server.goOn();
    EXPECT_FALSE (onJack (manager));
    EXPECT_TRUE (messageloop::runUntil ([&] { return onJack (manager); }, jackOpenWaitMs));
    EXPECT_EQ (manager.getAudioDeviceSetup().outputDeviceName, "system");
    manager.closeAudioDevice();
}
