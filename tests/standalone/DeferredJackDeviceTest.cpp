#include "JackServer.h"
#include "Unaided.h"
#include "standalone/StandaloneDeviceManager.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// A starved machine is slow to open a device and to deliver a message.
constexpr int serverWaitMs = 60000;

struct CountingCallback : juce::AudioIODeviceCallback
{
    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const*, int, int,
                                           const juce::AudioIODeviceCallbackContext&) override
    {
        ++blocks;
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}
    std::atomic<int> blocks { 0 };
};

// Whether a message posted now is delivered.
bool messageThreadRuns()
{
    const auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    return messageloop::runUntil ([delivered] { return *delivered; }, serverWaitMs);
}

// The program's devices, open on a private JACK server in both directions.
class DeferredJackDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! server.getSkipReason().empty())
            GTEST_SKIP() << server.getSkipReason();
        ASSERT_TRUE (server.getError().empty()) << server.getError();
        devices = std::make_unique<StandaloneDeviceManager>();
        devices->addAudioCallback (&callback);
        const auto setup = juce::parseXML (
            "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" audioInputDeviceName=\"system\"/>");
        devices->start (2, 2, setup.get());
        ASSERT_TRUE (messageloop::runUntil ([this] { return callback.blocks.load() > 0; }, serverWaitMs))
            << "no blocks from JACK";
    }

    void TearDown() override
    {
        server.goOn();
        if (devices != nullptr)
            devices->removeAudioCallback (&callback);
        devices.reset();
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    JackServer server;
    CountingCallback callback;
    std::unique_ptr<StandaloneDeviceManager> devices;
};

struct Change
{
    const char* name;
    std::function<void (juce::AudioDeviceManager& devices)> apply;
};

void PrintTo (const Change& change, std::ostream* out)
{
    *out << change.name;
}

class HaltedServerChangeTest : public DeferredJackDeviceTest, public ::testing::WithParamInterface<Change>
{
};
}

// The server stops answering under the open device (halted, as a machine
// that never schedules it), and the user lets the device go: the message
// thread neither waits for the server nor stops running, and the callback
// is no longer called once the change has returned.
TEST_P (HaltedServerChangeTest, ReturnsAndTheMessageThreadRuns)
{
    server.halt();
    auto runs = false;
    const auto returned = unaided::returns (
        [&]
        {
            GetParam().apply (*devices);
            runs = messageThreadRuns();
        },
        [this] { server.goOn(); });
    EXPECT_TRUE (returned) << "the change waited for the server until it answered";
    EXPECT_TRUE (runs);
    EXPECT_EQ (devices->getCurrentAudioDevice(), nullptr);

    const auto blocks = callback.blocks.load();
    server.goOn();
    // A round trip through the server: a client of its own lists its ports.
    devices->getCurrentDeviceTypeObject()->scanForDevices();
    EXPECT_EQ (callback.blocks.load(), blocks);
}

INSTANTIATE_TEST_SUITE_P (Changes, HaltedServerChangeTest,
                          ::testing::Values (Change { "no device",
                                                      [] (juce::AudioDeviceManager& devices)
                                                      {
                                                          auto setup = devices.getAudioDeviceSetup();
                                                          setup.outputDeviceName = setup.inputDeviceName = {};
                                                          devices.setAudioDeviceSetup (setup, true);
                                                      } },
                                             Change { "device closed", [] (juce::AudioDeviceManager& devices)
                                                      { devices.closeAudioDevice(); } }));

// The server goes away under the open device; a server of the same name is
// then there to connect to, but never answers. The device is lost and said
// so, and the message thread opens no client to look for devices again: it
// would wait on that server for good.
TEST_F (DeferredJackDeviceTest, TheServersLossOpensNoClientOnTheMessageThread)
{
    juce::String reason;
    devices->setDeviceLostNotice ([&reason] (const juce::String& why) { reason = why; });
    server.stopNow (SIGTERM);

    const auto path =
        "/dev/shm/jack_" + std::string (std::getenv ("JACK_DEFAULT_SERVER")) + "_" + std::to_string (geteuid()) + "_0";
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT (path.size(), sizeof (address.sun_path));
    std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
    ::unlink (path.c_str());
    const auto listener = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE (listener, 0);
    ASSERT_EQ (::bind (listener, reinterpret_cast<const sockaddr*> (&address), sizeof (address)), 0)
        << std::strerror (errno);
    ASSERT_EQ (::listen (listener, 8), 0);

    // Closed, the listener resets the client it never accepted.
    const auto returned =
        unaided::returns ([&] { messageloop::runUntil ([&reason] { return reason.isNotEmpty(); }, serverWaitMs); },
                          [listener] { ::close (listener); });
    if (returned)
        ::close (listener);
    ::unlink (path.c_str());
    EXPECT_TRUE (returned) << "a client of the message thread waited on the server";
    EXPECT_EQ (reason, "JACK server went away");
    EXPECT_EQ (devices->getCurrentAudioDevice(), nullptr);
}
