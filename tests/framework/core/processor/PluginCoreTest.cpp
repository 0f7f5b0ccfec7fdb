/*
 * Drives a processor as a host would and checks block rendering, transport, MIDI, parameters, undo
 * and the effect of the wrapper type. The fixture joins a processor to a fake play head; a test
 * changes the host position, calls render and then looks at what the test processor recorded in
 * its events and chunk lists. Those records pile up over the life of the processor, so tests that
 * compare events clear them after prepareToPlay. The action tests use a counting action whose
 * success and effect on the document can be set.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "TestProcessor.h"

#include "framework/core/actions/AbstractAction.h"
#include "framework/core/actions/ParameterActions.h"

#include <gtest/gtest.h>

namespace
{
class PluginCoreTest : public ::testing::Test
{
protected:
    PluginCoreTest()
    {
        // Each test starts with the host playing at 120 bpm from quarter note 4.0, the base for
        // the positions expected below.
        processor.setPlayHead (&host);
        host.position.setBpm (120.0);
        host.position.setIsPlaying (true);
        host.position.setPpqPosition (4.0);
    }

    // Processes one stereo block of silence. The MIDI is copied because processBlock takes a
    // buffer it may change, and the callback lock is held as a host's audio thread would hold it.
    void render (int numSamples, const juce::MidiBuffer& midi = {})
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        auto copy = midi;
        const juce::ScopedLock lock (processor.getCallbackLock());
        processor.processBlock (buffer, copy);
    }

    std::vector<juce::String> eventNames() const
    {
        std::vector<juce::String> names;
        for (const auto& event : processor.events)
            names.push_back (event.what);
        return names;
    }

    // The order matters: JUCE and the temporary home have to exist before the processor is
    // constructed and have to outlast it.
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    TestProcessor processor;
    FakePlayHead host;
};

class CountingAction : public AbstractAction
{
public:
    CountingAction (bool succeed, bool modifies)
        : succeeds (succeed),
          modifies (modifies)
    {
    }
    bool perform() override
    {
        // Counted before the outcome is returned, so failed attempts count as well.
        ++performed;
        return succeeds;
    }
    bool undo() override { return true; }
    bool modifiesDocument() const override { return modifies; }

    bool succeeds;
    bool modifies;
    int performed = 0;
};
}

TEST_F (PluginCoreTest, SplitsBlocksIntoChunksWithTheirOwnMidiAndTransport)
{
    processor.prepareToPlay (48000.0, 128);
    // Preparing records events of its own, such as "layout", which would mix with those of the
    // block.
    processor.events.clear();

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10);
    midi.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100), 130);
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 299);
    render (300, midi);

    // A block of 300 with a maximum of 128 splits into 128, 128 and 44.
    EXPECT_EQ (processor.chunkLengths, (std::vector<int> { 128, 128, 44 }));
    std::vector<int> positions;
    for (const auto& event : processor.events)
        if (event.what == "on")
            positions.push_back (event.position);
    // Event positions count from the start of their own chunk: 130 - 128 = 2 and 299 - 256 = 43.
    EXPECT_EQ (positions, (std::vector<int> { 10, 2, 43 }));

    // 120 bpm at 48 kHz: one quarter note is 24,000 samples.
    ASSERT_EQ (processor.chunkPositions.size(), 3u);
    for (int chunk = 0; chunk < 3; ++chunk)
        EXPECT_NEAR (processor.chunkPositions[(size_t) chunk], 4.0 + chunk * 128 / 24000.0, 1.0e-12);
}

TEST_F (PluginCoreTest, RepeatedHostPositionMovesOnWithRenderedSamples)
{
    processor.prepareToPlay (48000.0, 512);
    // The host reports 4.0 for all three blocks, so the processor has to add what it has rendered:
    // 480 samples are 0.02 quarter notes.
    render (480);
    render (480);
    render (480);
    ASSERT_EQ (processor.chunkPositions.size(), 3u);
    EXPECT_DOUBLE_EQ (processor.chunkPositions[1], 4.0 + 480 / 24000.0);
    EXPECT_DOUBLE_EQ (processor.chunkPositions[2], 4.0 + 960 / 24000.0);

    // A stopped transport adds nothing, and both blocks get the host's own position.
    host.position.setIsPlaying (false);
    render (480);
    render (480);
    EXPECT_DOUBLE_EQ (processor.chunkPositions[3], 4.0);
    EXPECT_DOUBLE_EQ (processor.chunkPositions[4], 4.0);
}

TEST_F (PluginCoreTest, MissingTempoAndSignatureBecome120AndFourFour)
{
    processor.prepareToPlay (48000.0, 512);
    host.position.setBpm (0.0);
    // Zero is not a usable tempo, numerator or denominator, so each has to be replaced by its
    // default.
    host.position.setTimeSignature (juce::AudioPlayHead::TimeSignature { 0, 0 });
    render (64);
    EXPECT_DOUBLE_EQ (processor.chunkTempos.back(), 120.0);
    EXPECT_EQ (processor.getPlayHead().getStored().timeSigNumerator, 4);
    EXPECT_EQ (processor.getPlayHead().getStored().timeSigDenominator, 4);
}

TEST_F (PluginCoreTest, LoopWrapsTheAdvancedPosition)
{
    processor.prepareToPlay (48000.0, 128);
    host.position.setPpqPosition (7.99);
    host.position.setIsLooping (true);
    host.position.setLoopPoints (juce::AudioPlayHead::LoopPoints { 4.0, 8.0 });
    // Chunks are 128 samples long, so number 6 starts at sample 768.
    render (1024);
    // The chunk at 768 samples lies 0.032 quarter notes later: past the end.
    EXPECT_NEAR (processor.chunkPositions[6], 7.99 + 768 / 24000.0 - 4.0, 1.0e-12);
}

TEST_F (PluginCoreTest, SustainHoldsNoteOffsUntilThePedalComesUp)
{
    processor.prepareToPlay (48000.0, 512);
    processor.events.clear();

    juce::MidiBuffer midi;
    // The pedal counts as down from 64 upwards, so 64 here presses it and 63 below lets it go.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 64), 0);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 5);
    // A note-on with velocity 0 is a note-off in MIDI. It is on channel 2, yet the pedal on
    // channel 1 holds it too.
    midi.addEvent (juce::MidiMessage::noteOn (2, 62, (juce::uint8) 0), 6);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 63), 20);
    render (64, midi);

    std::vector<juce::String> offs;
    for (const auto& event : processor.events)
        if (event.what == "off")
            offs.push_back (juce::String (event.position) + ":" + juce::String (event.a) + "/"
                            + juce::String (event.b));
    // Each text reads position:note/channel. Both offs move from samples 5 and 6 to 20, where the
    // pedal comes up, and keep their order and channels.
    EXPECT_EQ (offs, (std::vector<juce::String> { "20:60/1", "20:62/2" }));
}

TEST_F (PluginCoreTest, AllNotesOffReachesOnlyItsHook)
{
    processor.prepareToPlay (48000.0, 512);
    processor.events.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::allNotesOff (3), 7);
    render (64, midi);
    // No "off" event may appear: the message must not also be treated as single note-offs.
    EXPECT_EQ (eventNames(), (std::vector<juce::String> { "midi@", "alloff" }));
    EXPECT_TRUE (processor.takeMidiInActivity());
    // Taking the activity clears it, so a second call without new MIDI gives false.
    EXPECT_FALSE (processor.takeMidiInActivity());
}

TEST_F (PluginCoreTest, SuspendedBlocksAreNotProcessedAndLoadDropsToZero)
{
    processor.prepareToPlay (48000.0, 512);
    processor.suspendProcessing (true);
    render (64);
    EXPECT_TRUE (processor.chunkLengths.empty());
    EXPECT_EQ (processor.getAudioStatus()->cpuLoad.load(), 0.0f);
    processor.suspendProcessing (false);
}

TEST_F (PluginCoreTest, PrepareReportsLayoutChangesOnce)
{
    processor.prepareToPlay (44100.0, 256);
    // The sample rate changes but the channel layout does not, so preparation runs twice while the
    // layout is reported once.
    processor.prepareToPlay (48000.0, 256);
    int layouts = 0;
    for (const auto& event : processor.events)
        layouts += event.what == "layout" ? 1 : 0;
    EXPECT_EQ (layouts, 1);
    EXPECT_EQ (processor.prepared, 2);
    EXPECT_TRUE (processor.getAudioStatus()->prepared.load());
    EXPECT_EQ (processor.getAudioStatus()->numOutputs.load(), 2);

    processor.releaseResources();
    EXPECT_FALSE (processor.getAudioStatus()->prepared.load());
}

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

TEST_F (PluginCoreTest, HostParameterView)
{
    processor.setParameter (0, 0.123456f);
    EXPECT_FLOAT_EQ (processor.getParameter (0), 0.123456f);
    EXPECT_EQ (processor.getParameterName (1), "Mode");
    // The largest int is JUCE's default step count for a parameter without fixed steps; the
    // two-state Mode parameter reports 2.
    EXPECT_EQ (processor.getParameterNumSteps (0), 2147483647);
    EXPECT_EQ (processor.getParameterNumSteps (1), 2);

    processor.getParameterManager().setDisplay (0, parameterscale::linear, 0.0f, 1.0f, 12, "milliseconds");
    // The same call behaves differently by base class: through AudioProcessor the text is cut to
    // 16 characters, through ParameterReader it keeps its full length. This local name also hides
    // the fixture's play head.
    juce::AudioProcessor& host = processor;
    EXPECT_EQ (host.getParameterText (0).length(), 16);
    ParameterReader& reader = processor;
    EXPECT_GT (reader.getParameterText (0).length(), 16);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

TEST_F (PluginCoreTest, TextEntryGivesTheHookTrimmedLowerCaseAndTheModelTheOriginal)
{
    ParameterReader& reader = processor;
    EXPECT_FLOAT_EQ (reader.getNormalizedFromText (0, "  HALF"), 0.5f);
    EXPECT_EQ (processor.textSeenByHook, "half");
    // Differing case and leading spaces must not stop the text of a stepped parameter from being
    // recognised.
    EXPECT_FLOAT_EQ (reader.getNormalizedFromText (1, "  ON"), 1.0f);
}

TEST_F (PluginCoreTest, ActionHandlerMarksTheDocumentOnlyForSuccessfulModifyingActions)
{
    // The action claims to modify the document but fails, so it may neither enter the undo history
    // nor set the modified flag.
    auto failing = std::make_shared<CountingAction> (false, true);
    EXPECT_FALSE (processor.performUndoable (failing, false));
    EXPECT_FALSE (processor.canUndo());
    EXPECT_FALSE (processor.getModifiedFlag()->isModified());

    // This one succeeds but changes nothing in the document, and plain perform does not make it
    // undoable.
    auto quiet = std::make_shared<CountingAction> (true, false);
    EXPECT_TRUE (processor.perform (quiet));
    EXPECT_FALSE (processor.getModifiedFlag()->isModified());
    EXPECT_FALSE (processor.canUndo());

    auto change = std::make_shared<CountingAction> (true, true);
    EXPECT_TRUE (processor.performUndoable (change, false));
    EXPECT_TRUE (processor.canUndo());
    EXPECT_TRUE (processor.getModifiedFlag()->isModified());
}

TEST_F (PluginCoreTest, UndoAndRedoGoThroughTheHostPath)
{
    // Sets the value the action starts from, so that undo has 0.2 to go back to.
    processor.setParameterNotifyingHost (0, 0.2f);
    processor.performUndoable (std::shared_ptr<AbstractAction> (makeParamChangeAction (processor, 0, 0.2f, 0.7f)),
                               true);
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.7f);
    processor.undo();
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.2f);
    // Undoing the only recorded action also clears the modified flag.
    EXPECT_FALSE (processor.getModifiedFlag()->isModified());
    processor.redo();
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.7f);
}

TEST_F (PluginCoreTest, UiCommandsWithoutAnEditorAreNotHandled)
{
    EXPECT_FALSE (processor.handleUICommand (1001, 0));
}

TEST (PluginCoreWrapper, Vst3TurnsOffProgramChangesAndMidiLearn)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    {
        TestProcessor processor;
        EXPECT_FALSE (processor.handlesProgramChanges());
        EXPECT_FALSE (processor.supportsMidiLearn());
        // The wrapper type is also kept in a global, which follows the processor constructed last.
        EXPECT_EQ (currentWrapperType.load(), static_cast<int> (juce::AudioProcessor::wrapperType_VST3));
    }
    // Without this the second processor, and those of later tests, would still be built as VST3.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    TestProcessor processor;
    EXPECT_TRUE (processor.handlesProgramChanges());
    EXPECT_TRUE (processor.supportsMidiLearn());
}
