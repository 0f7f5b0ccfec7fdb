#include "FakeDevice.h"
#include "standalone/Player.h"
#include "standalone/PlayerTempo.h"

#include <gtest/gtest.h>

namespace
{
void render (Player& player, int numSamples)
{
    juce::AudioBuffer<float> in (2, numSamples), out (2, numSamples);
    in.clear();
    player.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 2, out.getArrayOfWritePointers(), 2,
                                             numSamples, {});
}
} // namespace

// The editor's tempo widget sees what the audio thread runs at: a tempo it
// sets reads back only once a block has taken it from the queue.
TEST (PlayerTempo, SetsThroughTheQueueAndReadsWhatTheLastBlockRan)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Player player;
    FakeDevice device { 44100.0, 512 };
    player.audioDeviceAboutToStart (&device);
    PlayerTempo tempo (player);
    TransportTempo& transport = tempo;

    EXPECT_EQ (transport.getTempo(), 120.0);
    transport.setTempo (87.4);
    EXPECT_EQ (transport.getTempo(), 120.0);

    render (player, 512);
    EXPECT_EQ (transport.getTempo(), 87.4);
    EXPECT_EQ (player.getPositionRecord().bpm, 87.4);
    player.audioDeviceStopped();
}
