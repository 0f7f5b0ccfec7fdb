/*
 * Checks when the broadcasters and the MIDI butler run their timers and when they leave them
 * stopped. The broadcaster tests drive trigger, deliver and timerCallback by hand, so nothing
 * waits for a real tick, and a counting listener shows how many deliveries resulted. The processor
 * tests build a whole processor in a temporary home and look only at whether the timers run.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/processor/TestProcessor.h"

#include "framework/core/events/AsyncBroadcaster.h"
#include "framework/core/midi/MidiButler.h"
#include "framework/core/midi/MidiMappings.h"

#include <gtest/gtest.h>

// Every poll wakes the process: an object whose owner delivers it, or that
// nobody can raise just now, must not run a timer.
namespace
{
struct CountingBroadcastListener : AsyncBroadcaster::Listener
{
    void asyncBroadcasterChanged (AsyncBroadcaster&) override { ++calls; }
    int calls = 0;
};

class AsyncPollingTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    TemporaryHome home;
};
}

TEST_F (AsyncPollingTest, ABroadcasterDeliveredByItsOwnerNeverPollsAndDeliversOnce)
{
    AsyncBroadcaster source (AsyncCallback::deliveredByOwner);
    CountingBroadcastListener listener;
    source.addListener (&listener);
    source.setPolling (true);
    EXPECT_FALSE (source.isTimerRunning());

    // The result tells whether a trigger was pending: false before the first one, true once for
    // the two below, then false again because that delivery used the flag up.
    EXPECT_FALSE (source.deliver());
    source.trigger();
    source.trigger();
    EXPECT_TRUE (source.deliver());
    EXPECT_FALSE (source.deliver());
    EXPECT_EQ (listener.calls, 1);
    source.removeListener (&listener);
}

TEST_F (AsyncPollingTest, StoppedPollingKeepsARaisedFlagForTheNextDelivery)
{
    AsyncBroadcaster source (30);
    CountingBroadcastListener listener;
    source.addListener (&listener);
    EXPECT_TRUE (source.isTimerRunning());
    EXPECT_EQ (source.getTimerInterval(), 30);

    source.setPolling (false);
    EXPECT_FALSE (source.isTimerRunning());
    // Raised while no timer runs. Restarting must not clear the flag, or the single tick below
    // would find nothing to deliver.
    source.trigger();
    source.setPolling (true);
    EXPECT_TRUE (source.isTimerRunning());
    source.timerCallback();
    EXPECT_EQ (listener.calls, 1);
    source.removeListener (&listener);
}

TEST_F (AsyncPollingTest, TheCoreBroadcastersWakeNothingWithoutAnEditor)
{
    TestProcessor processor;
    EXPECT_FALSE (processor.getParameterBroadcaster().isTimerRunning());
    EXPECT_FALSE (processor.getStatusBroadcaster().isTimerRunning());
}

TEST_F (AsyncPollingTest, MidiLearnPollsOnlyWhileLearnModeIsOn)
{
    TestProcessor processor;
    auto& mappings = *processor.getMidiMappings();
    MidiButler butler (mappings, processor);
    EXPECT_FALSE (butler.isTimerRunning());

    mappings.setLearnMode (true);
    EXPECT_TRUE (butler.isTimerRunning());
    mappings.setLearnMode (false);
    EXPECT_FALSE (butler.isTimerRunning());

    // Learn mode is already on when the second butler is built, so it has to read the mode itself;
    // no change will be announced to it.
    mappings.setLearnMode (true);
    MidiButler openedDuringLearning (mappings, processor);
    EXPECT_TRUE (openedDuringLearning.isTimerRunning());
    mappings.setLearnMode (false);
}
