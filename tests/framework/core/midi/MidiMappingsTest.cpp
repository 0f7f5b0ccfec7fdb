/*
 * Follows MIDI learn from a controller message to a stored mapping and on to the parameter it
 * moves. A test sets a learn target in the mappings, a butler captures a controller, and its timer
 * callback turns the capture into a mapping; blocks rendered later then show which parameters
 * react. Most tests call the butler directly, while one plays the controller through the processor
 * and runs the message loop. The store tests check what the preferences hold, some of them by
 * building a processor on what an earlier step left in the same temporary home.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/processor/TestProcessor.h"
#include "support/MessageLoop.h"

#include "framework/core/midi/MidiButler.h"
#include "framework/core/midi/MidiMappings.h"
#include "framework/core/platform/PreferencesFile.h"

#include <gtest/gtest.h>

namespace
{
class MidiLearnTest : public ::testing::Test
{
protected:
    // Drops what the processor recorded while it was being built, so that tests see only their own
    // events.
    MidiLearnTest() { processor.events.clear(); }

    // Processes one silent stereo block of 64 samples under the callback lock. The MIDI is copied
    // because processBlock takes a buffer it may change, while callers pass a constant one.
    void render (const juce::MidiBuffer& midi)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        auto copy = midi;
        const juce::ScopedLock lock (processor.getCallbackLock());
        processor.processBlock (buffer, copy);
    }

    // JUCE counts channels from 1 to 16. The position is a sample offset and has to stay below the
    // 64 samples that render processes.
    static juce::MidiBuffer controller (int channel, int number, int value, int position = 0)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, number, value), position);
        return midi;
    }

    // Captures as the audio thread does for every controller, then lets
    // the timer's side learn it.
    void learn (int index, int channel, int number)
    {
        mappings().setLearnTarget (index);
        // The target must be set before this. Note the order: capture takes the controller number
        // first, this helper the channel.
        butler.capture (number, channel);
        butler.timerCallback();
    }

    // Lists the parameters in the order in which their events came; one that changed twice appears
    // twice.
    std::vector<int> paramEvents() const
    {
        std::vector<int> indices;
        for (const auto& event : processor.events)
            if (event.what == "param")
                indices.push_back (event.a);
        return indices;
    }

    MidiMappings& mappings() { return *processor.getMidiMappings(); }

    // The order of these members matters. JUCE and the temporary home must exist before the
    // processor, and the butler is given references into a finished processor; destruction runs
    // the other way round.
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    TestProcessor processor;
    MidiButler butler { *processor.getMidiMappings(), processor };
};

// Writes each callback with its arguments as one short string, so a test can compare content and
// order in a single step.
class RecordingListener : public MidiMappings::Listener
{
public:
    explicit RecordingListener (MidiMappings& source)
        : mappings (source)
    {
    }
    void learnModeStarted() override { calls.add ("started"); }
    void learnModeStopped() override { calls.add ("stopped"); }
    void learnTargetChanged (int index) override { calls.add ("target " + juce::String (index)); }
    void mappingChanged (const MidiMappings::Mapping& mapping, int index) override
    {
        calls.add ("changed " + juce::String (index) + " " + juce::String (mapping.controller));
        // Leaves the list from inside a callback, while the mappings are still notifying.
        if (removeSelf)
            mappings.removeListener (this);
    }
    void mappingRemoved (int index) override { calls.add ("removed " + juce::String (index)); }

    MidiMappings& mappings;
    bool removeSelf = false;
    juce::StringArray calls;
};
}

TEST_F (MidiLearnTest, LearningFollowsTheChannelMode)
{
    // Omni stores channel 0, and then a controller on another channel sets the parameter too.
    // Per-channel stores the channel 5 it was learned on and ignores others.
    struct Case
    {
        int mode;
        int expectedChannel;
        bool otherChannelSets;
    };
    for (const auto& c : { Case { MidiMappings::omni, 0, true }, Case { MidiMappings::perChannel, 5, false } })
    {
        mappings().unmapAll();
        // Cleared after unmapAll, so whatever that did to the flag does not count. The check
        // further down then covers the mode change and the learning.
        processor.getModifiedFlag()->setModified (false);
        mappings().setMode (c.mode);
        processor.handleUICommand (1005, 0);
        ASSERT_TRUE (mappings().isLearnMode());

        learn (0, 5, 74);
        const auto learned = mappings().getMapping (0);
        ASSERT_TRUE (learned.valid);
        EXPECT_EQ (learned.mapping.controller, 74);
        EXPECT_EQ (learned.mapping.channel, c.expectedChannel);
        // The target is used up by one controller, so the next one cannot overwrite the mapping
        // although learn mode stays on.
        EXPECT_EQ (mappings().getLearnTarget(), -1);
        EXPECT_TRUE (mappings().isLearnMode()) << "the user goes on to the next control";
        EXPECT_FALSE (processor.getModifiedFlag()->isModified());

        processor.handleUICommand (1006, 0);
        processor.events.clear();
        // Channel 9 is not the learned one, so only the omni case may answer with a parameter
        // event.
        render (controller (9, 74, 127));
        EXPECT_EQ (! paramEvents().empty(), c.otherChannelSets);
        processor.events.clear();
        // Adding the mode gives each case its own value. The per-channel case has just refused
        // channel 9, so the parameter still holds what the omni case left, and an equal value
        // could pass as no change.
        render (controller (5, 74, 64 + c.mode));
        EXPECT_EQ (paramEvents(), std::vector<int> { 0 });
    }
}

TEST_F (MidiLearnTest, AControllerPlayedIntoTheProcessorIsLearnedOnTheMessageThread)
{
    mappings().setMode (MidiMappings::perChannel);
    processor.handleUICommand (1005, 0);
    mappings().setLearnTarget (1);

    render (controller (3, 74, 20));
    // Rendering only hands the controller over. The mapping appears once the message loop has run,
    // so this waits for it, for two seconds at most.
    messageloop::runUntil ([this] { return mappings().getMapping (1).valid; }, 2000);

    const auto learned = mappings().getMapping (1);
    ASSERT_TRUE (learned.valid);
    EXPECT_EQ (learned.mapping.controller, 74);
    EXPECT_EQ (learned.mapping.channel, 3);
    EXPECT_EQ (mappings().getLearnTarget(), -1);

    processor.handleUICommand (1006, 0);
    render (controller (3, 74, 127));
    // The highest controller value, 127, reaches exactly 1.0, the top of the normalized range.
    EXPECT_EQ (processor.getNormalized (1), 1.0f);
}

TEST_F (MidiLearnTest, OneControllerDrivesTwoParametersAtTheSameOffset)
{
    // A mapping is written as controller, then channel. Channel 0 accepts any channel, hence the
    // message on channel 3 below moves both parameters.
    mappings().map (0, { 1, 0 });
    mappings().map (1, { 1, 0 });
    render (controller (3, 1, 127, 17));

    EXPECT_EQ (processor.getNormalized (0), 1.0f);
    EXPECT_EQ (processor.getNormalized (1), 1.0f);
    int mapped = 0;
    for (const auto& event : processor.events)
        if (event.what == "param")
        {
            // Each parameter event keeps the sample position of the message that caused it, not
            // the start of the block.
            EXPECT_EQ (event.position, 17);
            ++mapped;
        }
    EXPECT_EQ (mapped, 2);

    render (controller (3, 1, 0));
    EXPECT_EQ (processor.getNormalized (0), 0.0f);
}

TEST_F (MidiLearnTest, UndoRestoresThePreviousMappingOrNone)
{
    processor.handleUICommand (1005, 0);
    learn (0, 1, 20);
    // Replaces controller 20 by 21 as an undo step of its own. The first undo brings back 20, the
    // second leaves no mapping, and the redo returns to 20.
    learn (0, 1, 21);
    EXPECT_EQ (mappings().getMapping (0).mapping.controller, 21);

    processor.undo();
    EXPECT_EQ (mappings().getMapping (0).mapping.controller, 20);
    processor.undo();
    EXPECT_FALSE (mappings().getMapping (0).valid);
    processor.redo();
    EXPECT_EQ (mappings().getMapping (0).mapping.controller, 20);
    // Learning, undoing and redoing a mapping all leave the document unmodified.
    EXPECT_FALSE (processor.getModifiedFlag()->isModified());
}

TEST_F (MidiLearnTest, CaptureWithoutTargetIsDispatchedButNotLearned)
{
    // The controller is mapped beforehand, so the block shows that dispatch goes on during learn
    // mode. As no target is set, the capture must not add a second mapping.
    mappings().map (1, { 7, 0 });
    processor.handleUICommand (1005, 0);
    processor.events.clear();
    render (controller (1, 7, 64));
    butler.capture (7, 1);
    butler.timerCallback();

    EXPECT_EQ (mappings().getNumMappings(), 1);
    EXPECT_EQ (paramEvents(), std::vector<int> { 1 });
}

TEST_F (MidiLearnTest, ListenerRemovingItselfIsNotCalledAgain)
{
    RecordingListener leaving (mappings());
    RecordingListener staying (mappings());
    // The leaving listener stands first in the list. Its removal falls in the middle of the first
    // walk, and the staying one must still hear that change.
    leaving.removeSelf = true;
    mappings().addListener (&leaving);
    mappings().addListener (&staying);

    mappings().map (0, { 3, 0 });
    mappings().map (1, { 4, 0 });
    mappings().setLearnMode (true);
    mappings().setLearnTarget (1);
    mappings().unmap (1);
    // The listener is a local and dies before the fixture's mappings, so it has to be taken off
    // the list here.
    mappings().removeListener (&staying);

    EXPECT_EQ (leaving.calls, juce::StringArray { "changed 0 3" });
    EXPECT_EQ (staying.calls, juce::StringArray ({ "changed 0 3", "changed 1 4", "started", "target 1", "removed 1" }));
}

TEST (MidiMappingsStore, MappingsSurviveARestartThroughThePreferences)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // Outlives both processors, so the second one finds the preferences the first one left. The
    // inner scopes end each user of the file before the next begins.
    TemporaryHome home;
    {
        TestProcessor processor;
        processor.getMidiMappings()->setMode (MidiMappings::perChannel);
        processor.getMidiMappings()->map (1, { 74, 5 });
    }
    {
        const auto prefs = preferences::open();
        const auto stored = prefs->getXmlValue ("Mappings");
        ASSERT_NE (stored, nullptr);
        EXPECT_EQ (stored->getTagName(), "MIDI-MAPPINGS");
        EXPECT_EQ (stored->getStringAttribute ("Mode"), "Per-channel");
        // Adds an entry for a parameter the processor does not have. Loading must skip it and keep
        // the valid one, so the count below stays at 1.
        auto* extra = stored->createNewChildElement ("MAPPING");
        extra->setAttribute ("Param", "Retired");
        extra->setAttribute ("Controller", 9);
        extra->setAttribute ("Channel", 0);
        // The element is a parsed copy, so the addition counts only once it is written back.
        prefs->setValue ("Mappings", stored.get());
    }

    TestProcessor processor;
    auto& mappings = *processor.getMidiMappings();
    EXPECT_EQ (mappings.getMode(), MidiMappings::perChannel);
    EXPECT_EQ (mappings.getNumMappings(), 1);
    EXPECT_TRUE (mappings.getMapping (1).mapping == (MidiMappings::Mapping { 74, 5 }));
}

// A quit that cannot wait for the processor to go still saves the mappings:
// the preferences hold them as soon as they change.
TEST (MidiMappingsStore, ThePreferencesHoldEveryChangeAtOnce)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    TestProcessor processor;
    auto& mappings = *processor.getMidiMappings();
    // Parses the value afresh on each call, so every check sees the preferences as they are at
    // that moment, with the processor still alive.
    const auto stored = [&processor] { return processor.getProperties()->getXmlValue ("Mappings"); };

    mappings.map (1, { 74, 5 });
    auto held = stored();
    ASSERT_NE (held, nullptr);
    const auto* mapping = held->getChildByName ("MAPPING");
    ASSERT_NE (mapping, nullptr);
    EXPECT_EQ (mapping->getIntAttribute ("Controller"), 74);
    EXPECT_EQ (mapping->getIntAttribute ("Channel"), 5);

    mappings.setMode (MidiMappings::perChannel);
    EXPECT_EQ (stored()->getStringAttribute ("Mode"), "Per-channel");

    mappings.unmap (1);
    // Removing the last mapping takes away the child element but keeps the outer one, which also
    // carries the mode.
    EXPECT_EQ (stored()->getChildByName ("MAPPING"), nullptr);
}

TEST (MidiMappingsStore, LegacyControllerKeyIsReadAndReplaced)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    {
        const auto prefs = preferences::open();
        // The old key holds nothing but a controller number. It becomes a mapping of parameter 0
        // with channel 0, in omni mode.
        prefs->setValue ("Mix_CC", 7);
    }
    {
        TestProcessor processor;
        const auto lookup = processor.getMidiMappings()->getMapping (0);
        ASSERT_TRUE (lookup.valid);
        EXPECT_TRUE (lookup.mapping == (MidiMappings::Mapping { 7, 0 }));
        EXPECT_EQ (processor.getMidiMappings()->getMode(), MidiMappings::omni);
    }
    // Opened after the processor is gone, to see that the old key has made way for the new
    // element.
    const auto prefs = preferences::open();
    EXPECT_FALSE (prefs->containsKey ("Mix_CC"));
    EXPECT_NE (prefs->getXmlValue ("Mappings"), nullptr);
}
