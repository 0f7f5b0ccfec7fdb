#include "JackClientMonitor.h"
#include "JackServer.h"
#include "RecordingProcessor.h"
#include "standalone/Player.h"
#include "standalone/StandaloneDeviceManager.h"
#include "support/MessageLoop.h"
#include "tests/framework/core/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// How many cycles the soak runs: ECHOLITH_JACK_SOAK_CYCLES, set by
// scripts/jack-soak.sh; 0 skips it.
int soakCycles()
{
    const char* cycles = std::getenv ("ECHOLITH_JACK_SOAK_CYCLES");
    return cycles != nullptr ? std::atoi (cycles) : 0;
}

// JACK picked while a scan of a starved machine outlasts the wait it is
// given opens once the scan ends.
constexpr int playWaitMs = 60000;

bool playsJack (juce::AudioDeviceManager& devices)
{
    auto* device = devices.getCurrentAudioDevice();
    return device != nullptr && device->getTypeName() == "JACK" && device->isPlaying();
}

// What the manager holds and what JACK lists, for a cycle that did not play.
std::string describe (juce::AudioDeviceManager& devices, juce::AudioIODeviceType& jack)
{
    auto* device = devices.getCurrentAudioDevice();
    const auto held = device == nullptr ? juce::String ("no device")
                                        : device->getTypeName() + " device \"" + device->getName() + "\", "
                                              + (device->isPlaying() ? "playing" : "not playing") + ", last error \""
                                              + device->getLastError() + "\"";
    return (held + "; JACK lists outputs [" + jack.getDeviceNames (false).joinIntoString (", ") + "], inputs ["
            + jack.getDeviceNames (true).joinIntoString (", ") + "]")
        .toStdString();
}
}

// Opens JACK, lists its devices while it is open (as the Devices page does),
// switches to ALSA and back, and closes the device, over and over, with the
// player running the audio. A hang in libjack stops it where it happened
// (the script notices the cycles stop and ends it); the process must never
// hold more than one JACK client.
//
// One process runs every cycle, on a new server every cyclesPerServer
// cycles: a test's server holds the lock that lets one JACK server run at a
// time across the machine's test processes, and a long soak would starve
// the others' tests of it.
TEST (JackSoak, OpensSwitchesAndClosesHoldingOneClient)
{
    constexpr int cyclesPerServer = 25;
    const auto cycles = soakCycles();
    if (cycles <= 0)
        GTEST_SKIP() << "set ECHOLITH_JACK_SOAK_CYCLES (scripts/jack-soak.sh)";

    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    RecordingProcessor processor;
    Player player;
    processor.setPlayHead (&player);
    player.setProcessor (&processor);
    StandaloneDeviceManager devices;
    devices.initialise (2, 2, nullptr, false);
    devices.addAudioCallback (&player);

    juce::AudioIODeviceType* jack = nullptr;
    for (auto* type : devices.getAvailableDeviceTypes())
        if (type->getTypeName() == "JACK")
            jack = type;
    ASSERT_NE (jack, nullptr);

    const std::vector<std::string> programClients { "Echolith", "JuceJack" };
    int registered = 0;
    int mostAtOnce = 0;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    for (int cycle = 0; cycle < cycles;)
    {
        JackServer server;
        if (! server.getSkipReason().empty())
            GTEST_SKIP() << server.getSkipReason();
        ASSERT_TRUE (server.getError().empty()) << server.getError();
        JackClientMonitor monitor;
        ASSERT_TRUE (monitor.getError().empty()) << monitor.getError();

        for (const auto last = std::min (cycles, cycle + cyclesPerServer); cycle < last; ++cycle)
        {
            SCOPED_TRACE ("cycle " + std::to_string (cycle));
            jack->scanForDevices();
            devices.setCurrentAudioDeviceType ("JACK", true);
            ASSERT_TRUE (messageloop::runUntil ([&devices] { return playsJack (devices); }, playWaitMs))
                << describe (devices, *jack);
            messageloop::runFor (10);
            jack->scanForDevices();

            // Closed first: JUCE waits 1.5 s after closing a device as it
            // switches types, which only lengthens the run.
            devices.closeAudioDevice();
            devices.setCurrentAudioDeviceType ("ALSA", true);
            messageloop::runFor (10);

            jack->scanForDevices();
            devices.setCurrentAudioDeviceType ("JACK", true);
            ASSERT_TRUE (messageloop::runUntil ([&devices] { return playsJack (devices); }, playWaitMs))
                << describe (devices, *jack);
            devices.closeAudioDevice();
            devices.setCurrentAudioDeviceType ("ALSA", true);

            // One line a cycle, at once: the script tells a hang, where the
            // lines stop, from a slow machine, where they only come slowly.
            std::cout << "[ soak     ] cycle " << cycle + 1 << "/" << cycles << " done at "
                      << (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0 << " s" << std::endl;
        }

        registered += monitor.countRegistered (programClients);
        mostAtOnce = std::max (mostAtOnce, monitor.getMostAtOnce (programClients));
    }
    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;

    devices.removeAudioCallback (&player);
    player.setProcessor (nullptr);
    processor.setPlayHead (nullptr);

    std::cout << "[ soak     ] " << cycles << " cycles in " << seconds << " s; " << registered
              << " JACK clients opened, at most " << mostAtOnce << " at once" << std::endl;
    EXPECT_GE (registered, 2 * cycles);
    EXPECT_EQ (mostAtOnce, 1);
}
