/*
 * Checks what a processor takes from its surroundings when it is built and what it leaves behind
 * when it goes: log entries, preferences, the library folder, recent presets and shortcuts. The
 * tests run in a temporary home, and a preference meant to affect a processor is stored before
 * that processor is constructed. Tests about writing keep the processor in an inner scope and open
 * the preferences again after it has been destroyed. The log is read back from disk as text and
 * compared with the expected entries.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "TestProcessor.h"

#include "framework/core/platform/LogFile.h"
#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/PreferencesFile.h"
#include "framework/presets/PresetNavigator.h"

#include <gtest/gtest.h>

#include <csignal>

// The preferences, library folders, recent presets and commands that a
// processor sets up for itself when it is constructed.
namespace
{
class PluginCoreLibraryTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the temporary home is already in place.
    // Dropping the log singleton here makes the next use open the log afresh instead of carrying
    // on with one from an earlier test.
    PluginCoreLibraryTest() { logging::LogFile::deleteInstance(); }

    // Has to run before the processor under test is constructed. The handle from open() goes out
    // of scope on return, so the processor then opens preferences that already hold what fill has
    // set.
    void storePreferences (const std::function<void (juce::PropertySet&)>& fill)
    {
        const auto prefs = preferences::open();
        fill (*prefs);
    }

    // Cuts each line after its first "] ", which leaves the message without the prefix. Lines
    // without that mark are dropped.
    juce::StringArray loggedEntries() const
    {
        juce::StringArray lines;
        lines.addLines (logging::LogFile::getInstance()->getFile().loadFileAsString());

        juce::StringArray entries;
        for (const auto& line : lines)
            if (line.contains ("] "))
                entries.add (line.fromFirstOccurrenceOf ("] ", false, false));
        return entries;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
};
}

TEST_F (PluginCoreLibraryTest, LogsItsStepsFromThePreferencesOnward)
{
    const TestProcessor processor;

    const auto entries = loggedEntries();
    const juce::StringArray expected { "Instance started",
                                       "Running as undefined",
                                       "Opening preferences file",
                                       "Preferences opened OK",
                                       "Creating filesystem",
                                       "Opening factory presets",
                                       "Creating document for current state",
                                       "Creating audio renderer",
                                       "Setting preset state to default",
                                       "Loading preset from [Fact]/18",
                                       "Preset loaded OK" };
    // The index moves on only when the entry it waits for turns up. Other entries may lie between
    // the expected ones, but a missing or misplaced one leaves it short of 11.
    int next = 0;
    for (const auto& entry : entries)
        if (next < expected.size() && entry == expected[next])
            ++next;

    EXPECT_EQ (next, expected.size()) << entries.joinIntoString ("\n");
    EXPECT_FALSE (entries.contains ("Installing global crash handler"));
}

TEST_F (PluginCoreLibraryTest, TheGlobalCrashHandlerPreferenceInstallsTheHandler)
{
    storePreferences ([] (juce::PropertySet& prefs) { prefs.setValue ("GlobalCrashHandler", 1); });

    // The statement runs in a child process, so the signal does not end the test run. An unhandled
    // SIGABRT would end the child with SIGABRT; ending with SIGKILL shows that the handler stepped
    // in.
    EXPECT_EXIT (
        {
            const TestProcessor processor;
            std::raise (SIGABRT);
        },
        ::testing::KilledBySignal (SIGKILL), "");

    // The child wrote this entry, and the parent can see it only through the log file on disk.
    EXPECT_TRUE (loggedEntries().contains ("Installing global crash handler"));
}

TEST_F (PluginCoreLibraryTest, OffersThePreferencesAndWritesThemWhenDestroyed)
{
    {
        TestProcessor processor;
        auto* prefs = processor.getProperties();
        ASSERT_NE (prefs, nullptr);
        EXPECT_EQ (prefs->getValue ("Version"), "1.8.1");
        preferences::setAuthor (prefs, "Ann");
    }

    const auto prefs = preferences::open();
    EXPECT_EQ (preferences::getAuthor (prefs.get()), "Ann");
}

TEST_F (PluginCoreLibraryTest, TheLibraryFollowsTheLibraryRootPreference)
{
    const auto root = home.folder.getChildFile ("library");
    storePreferences ([&root] (juce::PropertySet& prefs) { prefs.setValue ("LibraryRoot", root.getFullPathName()); });

    TestProcessor processor;

    EXPECT_EQ (processor.getFileSystem().getDataFolder ("Presets"), root.getFullPathName() + "/Echolith/Presets");
    // A URL that climbs out of the user folder resolves to an empty string, not to a path outside
    // the library.
    EXPECT_EQ (processor.getFileSystem().resolveUrl ("[User]/../../x.xml"), "");
}

TEST_F (PluginCoreLibraryTest, TheNavigatorStepsThroughThisProcessorsLibraryAndFactoryBank)
{
    TestProcessor processor;
    const juce::File presets (processor.getFileSystem().getDataFolder ("Presets"));
    for (const auto* name : { "Bright", "Dark" })
        presets.getChildFile (juce::String (name) + ".xml")
            .replaceWithText ("<Program Version=\"3\" Application=\"Echolith\" Name=\"" + juce::String (name) + "\"/>");

    auto& navigator = processor.getPresetNavigator();
    EXPECT_EQ (navigator.getNext ("[User]/Bright.xml"), "[User]/Dark.xml");
    // Stepping wraps at both ends: after Dark, the last file, comes Bright again, and before
    // factory preset 1 comes 28.
    EXPECT_EQ (navigator.getNext ("[User]/Dark.xml"), "[User]/Bright.xml");
    EXPECT_EQ (navigator.getNext ("[Fact]/18"), "[Fact]/19");
    EXPECT_EQ (navigator.getPrevious ("[Fact]/1"), "[Fact]/28");
}

TEST_F (PluginCoreLibraryTest, RecentPresetsComeFromThePreferencesAndGoBackOnDestruction)
{
    storePreferences (
        [] (juce::PropertySet& prefs)
        {
            // The newest entry goes to the front, so a.xml is stored ahead of [Fact]/2.
            RecentPresetList stored (20);
            stored.add ("[Fact]/2");
            stored.add ("[User]/a.xml");
            stored.save (&prefs);
        });

    {
        TestProcessor processor;
        // The default preset, loaded as construction finishes, joins them.
        auto& recent = processor.getRecentPresets();
        // Two stored entries and the default preset make three.
        ASSERT_EQ (recent.size(), 3);
        EXPECT_EQ (recent.get (0), "[Fact]/18");
        EXPECT_EQ (recent.get (1), "[User]/a.xml");
        // Adds 0 to 24, more than the list holds, so the last one added has to end up in front and
        // the oldest have to drop out.
        for (int i = 0; i < 25; ++i)
            recent.add ("[Fact]/" + juce::String (i));
    }

    const auto prefs = preferences::open();
    // Room for 100 means that the 20 found below is the limit of what was saved, not of this
    // reader.
    RecentPresetList reloaded (100);
    reloaded.load (prefs.get());
    EXPECT_EQ (reloaded.size(), 20);
    EXPECT_EQ (reloaded.get (0), "[Fact]/24");
}

TEST_F (PluginCoreLibraryTest, StartsWithNoStateSectionsAndTheDefaultCommands)
{
    TestProcessor processor;

    EXPECT_EQ (processor.getStateSections().size(), 0);
    auto& shortcuts = processor.getShortcuts();
    EXPECT_EQ (shortcuts.getNumCategories(), 4);
    EXPECT_EQ (shortcuts.getNumCommands (shortcuts.findCategory ("Menu")), 3);
    EXPECT_TRUE (shortcuts.matches ("edit--undo", juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0)));
}

TEST_F (PluginCoreLibraryTest, Vst3LeavesOutTheMidiLearnCommand)
{
    // The type is static state in JUCE that the next processor's constructor picks up, so it is
    // put back right after construction to keep later tests unaffected.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    TestProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    auto& shortcuts = processor.getShortcuts();
    // One fewer than the three commands an undefined wrapper gets.
    EXPECT_EQ (shortcuts.getNumCommands (shortcuts.findCategory ("Menu")), 2);
    EXPECT_EQ (shortcuts.getNumKeys ("menu--toggle-midi-learn"), 0);
}
