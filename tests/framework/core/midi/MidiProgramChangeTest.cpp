/*
 * Sends MIDI program changes through the processor and checks which preset the document ends up
 * with. The fixture links a few programs to preset addresses; render plays the changes in one
 * block, and the message loop then runs until the document shows the expected address. The last
 * test checks that the program list is saved and restored with the host state.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/processor/TestProcessor.h"
#include "support/MessageLoop.h"

#include "framework/presets/DocumentState.h"
#include "framework/presets/MidiPrograms.h"

#include <gtest/gtest.h>

namespace
{
class MidiProgramChangeTest : public ::testing::Test
{
protected:
    MidiProgramChangeTest()
    {
        auto& programs = *processor.getMidiPrograms();
        programs.setProgram (5, "Three", "[Fact]/3");
        programs.setProgram (6, "Four", "[Fact]/4");
        // Linked, but to a preset that does not exist, so the load finds nothing.
        programs.setProgram (7, "Missing", "[User]/nothing here.xml");
        programs.broadcast();
    }

    void render (std::initializer_list<int> programChanges)
    {
        juce::MidiBuffer midi;
        int position = 0;
        // Each change gets its own sample position, which makes the last one in the list the last
        // in the block.
        for (const auto program : programChanges)
            midi.addEvent (juce::MidiMessage::programChange (1, program), position++);
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        const juce::ScopedLock lock (processor.getCallbackLock());
        processor.processBlock (buffer, midi);
    }

    // Runs the message loop, which the loader needs for its lock, until the
    // document shows the address or the time is up.
    bool waitForAddress (const juce::String& address)
    {
        return messageloop::runUntil ([this, &address] { return url() == address; }, 2000);
    }

    juce::String url() { return processor.getDocumentState().getAttributes().getUrl(); }

    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    TestProcessor processor;
};
}

TEST_F (MidiProgramChangeTest, TheLastProgramChangeOfABlockLoadsItsPreset)
{
    ASSERT_EQ (url(), "[Fact]/18");
    processor.events.clear();
    render ({ 5, 6 });
    EXPECT_TRUE (waitForAddress ("[Fact]/4"));
    // A modified document must not keep the next program change from loading.
    processor.getModifiedFlag()->setModified (true);

    render ({ 5 });
    EXPECT_TRUE (waitForAddress ("[Fact]/3"));
}

TEST_F (MidiProgramChangeTest, UnlinkedOrEmptyProgramsLeaveTheDocumentAlone)
{
    // Program 9 has no link at all; program 7 has one that leads nowhere.
    for (const auto program : { 9, 7 })
    {
        render ({ program });
        // When nothing should happen there is no condition to wait for, so the loop simply runs
        // long enough for a wrong load to show.
        messageloop::runFor (200);
        EXPECT_EQ (url(), "[Fact]/18") << program;
    }
    processor.events.clear();
    render ({});
    EXPECT_FALSE (processor.chunkLengths.empty()) << "processing resumes once the loader found nothing";
}

TEST_F (MidiProgramChangeTest, TheListTravelsWithTheHostState)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    // Emptied first, so that the entry checked below can only come from the restored state.
    processor.getMidiPrograms()->clear();

    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_EQ (processor.getMidiPrograms()->getProgramUrl (6), "[Fact]/4");

    processor.setDefaultState();
    EXPECT_TRUE (processor.getMidiPrograms()->isEmpty());
}
