#include "JackServer.h"
#include "Unaided.h"
#include "standalone/JackDeviceType.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
constexpr int tellWaitMs = 60000;

struct ToldListener : juce::AudioIODeviceType::Listener
{
    void audioDeviceListChanged() override { ++told; }
    int told = 0;
};
}

// A server that takes the scan's client and never answers (a machine that
// never schedules it, here a stopped process) holds no scan for longer
// than it may wait: the message thread goes on, paints and quits. Once the
// server answers, the type tells its listeners of the list it found.
TEST (JackDeviceTypeTest, AScanWaitsNoLongerForAServerThatDoesNotAnswer)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    JackServer server;
    if (! server.getSkipReason().empty())
        GTEST_SKIP() << server.getSkipReason();
    ASSERT_TRUE (server.getError().empty()) << server.getError();
    JackDeviceType type { std::unique_ptr<juce::AudioIODeviceType> (
        juce::AudioIODeviceType::createAudioIODeviceType_JACK()) };
    ToldListener listener;
    type.addListener (&listener);

    server.halt();
    EXPECT_TRUE (unaided::returns ([&] { type.scanForDevices(); }, [&] { server.goOn(); }))
        << "the scan waited for the server until it answered";
    EXPECT_TRUE (type.getDeviceNames (false).isEmpty());

    server.goOn();
    EXPECT_TRUE (messageloop::runUntil ([&] { return listener.told > 0; }, tellWaitMs));
    EXPECT_TRUE (type.getDeviceNames (false).contains ("system"));
    EXPECT_TRUE (type.getDeviceNames (true).contains ("system"));
    type.removeListener (&listener);
}
