/*
 * Drives a processor the way a host does: states are saved and restored as memory blocks, presets
 * loaded and saved by address, and results read back through parameters and document attributes.
 * The thread that sets a state matters. On the test's own thread, which is the message thread, it
 * applies at once; from another thread it waits until the message loop runs, which the tests
 * trigger with runFor. Each test gets a temporary home and a new processor, which starts on
 * factory program 18.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "TestProcessor.h"
#include "support/MessageLoop.h"

#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/PreferencesFile.h"
#include "framework/presets/RecentPresetList.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/FactoryPresets.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/StateBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace
{
// Counts the presetLoaded calls, which tells a real load from a request that succeeded without
// loading anything.
class CountingProcessor : public TestProcessor
{
public:
    void presetLoaded() override { ++loads; }
    int loads = 0;
};

// Addresses such as "[Fact]/18" count from 1 and the bank's children from 0, so program 18 is
// child 17. The number must exist in the bank, as the child is used unchecked.
juce::String factoryName (PluginCore& core, int number)
{
    return core.getFactoryPresets().getBank()->getChildElement (number - 1)->getStringAttribute ("Name");
}

class HostStateTest : public ::testing::Test
{
protected:
    juce::MemoryBlock stateOf (PluginCore& core)
    {
        juce::MemoryBlock block;
        core.getStateInformation (block);
        return block;
    }

    // The state of a fresh processor whose first parameter has the value.
    juce::MemoryBlock stateWith (float value)
    {
        CountingProcessor source;
        source.setParameterValue (0, 0, value);
        return stateOf (source);
    }

    // Sets the state as a host does from a thread of its own.
    void setOnHostThread (const juce::MemoryBlock& state)
    {
        // The thread is joined before returning, but the message loop has not run, so the state is
        // handed over and still waiting when the caller goes on.
        std::thread host ([&]
                          { processor->setStateInformation (state.getData(), static_cast<int> (state.getSize())); });
        host.join();
    }

    juce::String restoredUrl (const juce::String& fileUrl)
    {
        // Takes a valid program of the current document and replaces only its address, so that the
        // outcome in the second processor depends on the address alone.
        auto program = processor->getDocumentState().createProgramElement();
        program->setAttribute ("FileUrl", fileUrl);
        juce::MemoryBlock block;
        writeStateBlock (*program, block);
        CountingProcessor other;
        other.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        return other.getDocumentState().getAttributes().getUrl();
    }

    juce::File presetsFolder() { return juce::File (processor->getFileSystem().getDataFolder ("Presets")); }

    // Members are built in this order and destroyed in reverse: JUCE and the temporary home exist
    // before the processor starts and until it is gone.
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    std::unique_ptr<CountingProcessor> processor = std::make_unique<CountingProcessor>();
};
} // namespace

TEST_F (HostStateTest, StartsOnFactoryProgram18)
{
    EXPECT_EQ (processor->getDocumentState().getAttributes().getUrl(), "[Fact]/18");
    // The host is given at most the first 23 characters of the name.
    EXPECT_EQ (processor->getProgramName (0), factoryName (*processor, 18).substring (0, 23));
    EXPECT_EQ (processor->getDocumentState().getFolderUrl(), "[Fact]");
    EXPECT_EQ (processor->getRecentPresets().get (0), "[Fact]/18");
}

TEST_F (HostStateTest, ADeletedFactoryDefaultIsNotLoadedButNamesTheFolder)
{
    // The processor is gone before the preferences are edited, and they are closed again before
    // the next one is built, which reads them as it starts.
    processor.reset();
    auto preferences = preferences::open();
    preferences::setDefaultPreset (preferences.get(), "[Fact]/3");
    // Written in lower case on purpose: it must still match the default "[Fact]/3".
    preferences::setDeletedFactoryPresets (preferences.get(), URLs (juce::StringArray { "[fact]/3" }));
    preferences.reset();

    CountingProcessor fresh;
    EXPECT_EQ (fresh.getDocumentState().getAttributes().getName(), "untitled preset");
    EXPECT_EQ (fresh.getDocumentState().getFolderUrl(), "[Fact]");
}

TEST_F (HostStateTest, StateBlockRoundTripRestoresEveryParameterAndTheUserAddress)
{
    processor->setParameterValue (0, 0, 0.3f);
    processor->setParameterValue (1, 0, 1.0f);
    processor->getDocumentState().getAttributes().setUrl ("[User]/Mine.xml");
    processor->getDocumentState().getAttributes().setName ("Mine");

    const auto block = stateOf (*processor);
    const auto* bytes = static_cast<const char*> (block.getData());
    // The 9 bytes around the text are the four characters "VC2!", a four-byte little-endian length
    // and a closing zero. The length counts neither the header nor that zero.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    CountingProcessor restored;
    restored.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    EXPECT_FLOAT_EQ (restored.getNormalized (0), 0.3f);
    EXPECT_FLOAT_EQ (restored.getNormalized (1), 1.0f);
    EXPECT_EQ (restored.getDocumentState().getAttributes().getName(), "Mine");
    EXPECT_EQ (restored.getDocumentState().getAttributes().getUrl(), "[User]/Mine.xml");
    // A restore is no edit: it leaves nothing to save and nothing to undo.
    EXPECT_FALSE (restored.getModifiedFlag()->isModified());
    EXPECT_FALSE (restored.canUndo());
}

TEST_F (HostStateTest, OnlyAddressesInsideThePresetFolderSurviveARestore)
{
    EXPECT_EQ (restoredUrl ("[User]/Sub/a.xml"), "[User]/Sub/a.xml");
    EXPECT_EQ (restoredUrl ("[User]/../../.bashrc"), "[Host]");
    // Enters a and climbs two levels, which ends one above the preset folder. The address is
    // judged by where it leads, not by how it begins.
    EXPECT_EQ (restoredUrl ("[User]/a/../../b.xml"), "[Host]");
    EXPECT_EQ (restoredUrl ("[Fact]/3"), "[Host]");
    EXPECT_EQ (restoredUrl ({}), "[Host]");
}

TEST_F (HostStateTest, BrokenStatesChangeNothing)
{
    processor->setParameterValue (0, 0, 0.7f);
    const auto name = processor->getDocumentState().getAttributes().getName();

    auto block = stateOf (*processor);
    auto truncated = block;
    // The header keeps its old length, which now promises more text than the block holds.
    truncated.setSize (block.getSize() / 2);
    auto badLength = block;
    // Byte 7 is the highest byte of the little-endian length, so 0x7f there claims more than two
    // billion bytes of text.
    static_cast<char*> (badLength.getData())[7] = 0x7f;

    CountingProcessor target;
    target.setParameterValue (0, 0, 0.1f);
    for (const auto* broken : { &truncated, &badLength })
    {
        target.setStateInformation (broken->getData(), static_cast<int> (broken->getSize()));
        EXPECT_FLOAT_EQ (target.getNormalized (0), 0.1f);
        EXPECT_EQ (target.getDocumentState().getAttributes().getUrl(), "[Fact]/18");
    }
    target.setStateInformation (nullptr, 0);
    EXPECT_FLOAT_EQ (target.getNormalized (0), 0.1f);
}

TEST_F (HostStateTest, StatesFromAnotherThreadApplyOnlyTheNewest)
{
    const auto first = stateWith (0.2f);
    const auto second = stateWith (0.9f);

    const int loadsBefore = processor->loads;
    std::thread host (
        [&]
        {
            processor->setStateInformation (first.getData(), static_cast<int> (first.getSize()));
            processor->setStateInformation (second.getData(), static_cast<int> (second.getSize()));
        });
    host.join();
    // Nothing has run the message loop since the states arrived, so the document still has its old
    // value.
    EXPECT_NE (processor->getNormalized (0), 0.9f);

    messageloop::runFor (100);
    EXPECT_FLOAT_EQ (processor->getNormalized (0), 0.9f);
    // One load for two states: the second replaced the first while it waited, so the first never
    // reached the document.
    EXPECT_EQ (processor->loads, loadsBefore + 1);
}

// JUCE marks getParameter and setParameter as deprecated, but the tests below need them as the
// host's view of the values.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

// A VST 2 host on Linux restores a state on a thread of its own and at once
// reads the parameters or saves its project: both must see that state,
// although the document changes only when the message thread runs.
TEST_F (HostStateTest, AStateSetOnAHostThreadIsWhatTheHostReadsAtOnce)
{
    CountingProcessor source;
    source.setParameterValue (0, 0, 0.2f);
    source.setParameterValue (1, 0, 1.0f);
    const auto state = stateOf (source);
    // If both states were equal from the start, the comparison on the host thread would pass
    // without proving anything.
    ASSERT_NE (stateOf (*processor), state);

    std::thread host (
        [&]
        {
            processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            EXPECT_EQ (stateOf (*processor), state);
            EXPECT_EQ (processor->getParameter (0), 0.2f);
            EXPECT_EQ (processor->getParameter (1), 1.0f);
            // A value the host sets after the state wins over the state's.
            processor->setParameter (0, 0.4f);
            EXPECT_EQ (processor->getParameter (0), 0.4f);
        });
    host.join();
    // Read on the message thread before its loop has run: the waiting state answers here too, not
    // only on the thread that set it.
    EXPECT_EQ (processor->getParameter (1), 1.0f);

    messageloop::runFor (100);
    // Applying the waiting state must not bring back its own 0.2 over the 0.4 set later.
    EXPECT_EQ (processor->getParameter (0), 0.4f);
    EXPECT_EQ (processor->getParameter (1), 1.0f);
    EXPECT_EQ (processor->getNormalized (0), 0.4f);
    EXPECT_EQ (processor->getNormalized (1), 1.0f);
}

// A state that the reader will reject changes no value the host reads.
TEST_F (HostStateTest, ABrokenStateWaitingChangesNoParameterTheHostReads)
{
    const float before = processor->getParameter (0);
    // The frame itself is correct: length 5 fits "<Bank", and sizeof includes the literal's
    // closing zero. Only the XML is broken, so a check of the header alone would let it through.
    const char broken[] = "VC2!\x05\0\0\0<Bank";
    setOnHostThread (juce::MemoryBlock (broken, sizeof broken));
    EXPECT_EQ (processor->getParameter (0), before);

    messageloop::runFor (100);
    EXPECT_EQ (processor->getParameter (0), before);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

// A state set on the message thread is applied at once and is newer than
// one that still waits from another thread: the older must not follow it.
TEST_F (HostStateTest, AStateSetOnTheMessageThreadReplacesOneStillWaiting)
{
    const auto older = stateWith (0.2f);
    const auto newer = stateWith (0.7f);

    setOnHostThread (older);
    processor->setStateInformation (newer.getData(), static_cast<int> (newer.getSize()));
    EXPECT_EQ (processor->getNormalized (0), 0.7f);

    // Gives the older state its chance to be applied, which must now do nothing.
    messageloop::runFor (100);
    EXPECT_EQ (processor->getNormalized (0), 0.7f);
    EXPECT_EQ (stateOf (*processor), newer);
}

TEST_F (HostStateTest, LoadsPresetsAndKeepsTheCurrentOneOnFailure)
{
    EXPECT_TRUE (processor->loadPreset ("[Fact]/2"));
    EXPECT_EQ (processor->getDocumentState().getAttributes().getName(), factoryName (*processor, 2));

    // Loading the current preset again succeeds without a load as long as it is unmodified. After
    // an edit the same call loads it and drops the edit.
    const int loads = processor->loads;
    EXPECT_TRUE (processor->loadPreset ("[Fact]/2"));
    EXPECT_EQ (processor->loads, loads);

    processor->setParameterValue (0, 0, 0.123f);
    EXPECT_TRUE (processor->loadPreset ("[Fact]/2"));
    EXPECT_EQ (processor->loads, loads + 1);
    EXPECT_NE (processor->getNormalized (0), 0.123f);

    EXPECT_FALSE (processor->loadPreset ("[Fact]/99"));
    EXPECT_FALSE (processor->loadPreset ("[User]/../../etc/passwd"));
    EXPECT_EQ (processor->getDocumentState().getAttributes().getUrl(), "[Fact]/2");
}

TEST_F (HostStateTest, OlderPresetsGoThroughTheRoutineTheProcessorWasGiven)
{
    presetsFolder().getChildFile ("Old.xml").replaceWithText (
        "<Program Version=\"2\" Application=\"Echolith\"><Parameters Mix=\"0.1\"/></Program>");
    // The file says 0.1, so the 0.75 can only come from the conversion of the old version.
    ASSERT_TRUE (processor->loadPreset ("[User]/Old.xml"));
    EXPECT_FLOAT_EQ (processor->getNormalized (0), 0.75f);

    presetsFolder().getChildFile ("Bare.xml").replaceWithText ("<Program Version=\"2\" Application=\"Echolith\"/>");
    // Without a Parameters element the old preset is refused.
    EXPECT_FALSE (processor->loadPreset ("[User]/Bare.xml"));
}

TEST_F (HostStateTest, SavesUserPresetsInPlaceOnly)
{
    auto& document = processor->getDocumentState();
    document.getAttributes().setUrl ("[User]/Saved.xml");
    processor->setParameterValue (0, 0, 0.4f);
    ASSERT_TRUE (processor->getModifiedFlag()->isModified());

    EXPECT_TRUE (processor->savePreset());
    const auto file = presetsFolder().getChildFile ("Saved.xml");
    const auto written = juce::parseXML (file);
    ASSERT_NE (written, nullptr);
    // Parameter 0 is stored under the attribute name Mix.
    EXPECT_FLOAT_EQ (static_cast<float> (written->getChildByName ("Parameters")->getDoubleAttribute ("Mix")), 0.4f);
    EXPECT_FALSE (processor->getModifiedFlag()->isModified());
    EXPECT_EQ (processor->getRecentPresets().get (0), "[User]/Saved.xml");

    // Factory, bank and escaping addresses fail and keep the edit pending.
    for (const char* address : { "[Fact]/3", "[UsBk]/bank.xml/2", "[User]/../Escaped.xml", "[User]/x.fxp" })
    {
        document.getAttributes().setUrl (address);
        processor->setParameterValue (0, 0, 0.6f);
        EXPECT_FALSE (processor->savePreset()) << address;
        EXPECT_TRUE (processor->getModifiedFlag()->isModified()) << address;
    }
    EXPECT_FALSE (presetsFolder().getParentDirectory().getChildFile ("Escaped.xml").exists());
    // The .fxp address must not be saved under a changed extension either.
    EXPECT_FALSE (presetsFolder().getChildFile ("x.xml").exists());
}

TEST_F (HostStateTest, AFailedWriteIsReportedToTheCaller)
{
    // A folder where the file would go: the address resolves, the write fails.
    presetsFolder().getChildFile ("Taken.xml").createDirectory();
    const int recentBefore = processor->getRecentPresets().size();
    processor->getDocumentState().getAttributes().setUrl ("[User]/Taken.xml");
    processor->setParameterValue (0, 0, 0.3f);

    EXPECT_FALSE (processor->savePreset());
    EXPECT_TRUE (processor->getModifiedFlag()->isModified());
    EXPECT_TRUE (presetsFolder().getChildFile ("Taken.xml").isDirectory());
    // A failed save does not enter the list of recent presets.
    EXPECT_EQ (processor->getRecentPresets().size(), recentBefore);
}

TEST_F (HostStateTest, CompareCommandTogglesWithoutAnEditor)
{
    const float loaded = processor->getNormalized (0);
    processor->setParameterValue (0, 0, 0.77f);
    processor->getModifiedFlag()->setModified (true);

    // The first command swaps the edited state for the loaded one, the second swaps it back. The
    // modified flag travels with each state: clear for the loaded one, set for the edited one.
    EXPECT_TRUE (processor->handleUICommand (1018, 0));
    EXPECT_FLOAT_EQ (processor->getNormalized (0), loaded);
    EXPECT_FALSE (processor->getModifiedFlag()->isModified());

    EXPECT_TRUE (processor->handleUICommand (1018, 0));
    EXPECT_FLOAT_EQ (processor->getNormalized (0), 0.77f);
    EXPECT_TRUE (processor->getModifiedFlag()->isModified());
}

TEST_F (HostStateTest, DefaultStateIsUntitledWithTheAuthorPreference)
{
    // Set before the call below, which copies the author into the new document.
    preferences::setAuthor (processor->getProperties(), "Ada");
    processor->setParameterValue (0, 0, 0.5f);
    EXPECT_TRUE (processor->setDefaultState());
    EXPECT_EQ (processor->getDocumentState().getAttributes().getName(), "untitled preset");
    EXPECT_EQ (processor->getDocumentState().getAttributes().getAuthor(), "Ada");
    EXPECT_FLOAT_EQ (processor->getNormalized (0), processor->getDefaultNormalized (0));
    EXPECT_EQ (processor->getDocumentState().getFolderUrl(), "[Fact]");
}
