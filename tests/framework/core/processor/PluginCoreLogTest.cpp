/*
 * Checks the log lines a processor writes over its whole life, from construction to "Instance
 * closed", including the cases where preferences cannot be read or saved. Each test copies the
 * processor's log tag while it is alive, lets it be destroyed, and only then reads the log file,
 * so that closing lines are included. The tag picks one instance's lines out of the shared file,
 * and the order check allows other lines in between.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "TestProcessor.h"

#include "framework/core/platform/LogFile.h"
#include "framework/core/platform/PreferencesFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The texts this instance logged, in order, without time stamps and tag.
juce::StringArray linesOf (const juce::String& tag)
{
    juce::StringArray lines;
    lines.addLines (logging::LogFile::getInstance()->getFile().loadFileAsString());
    juce::StringArray mine;
    // The space after the tag keeps a tag from matching a longer one that begins with the same
    // text.
    for (const auto& line : lines)
        if (line.contains (tag + " "))
            mine.add (line.fromFirstOccurrenceOf (tag + " ", false, false).trimEnd());
    return mine;
}

// Whether every expected line appears, in this order, among the lines.
bool appearInOrder (const juce::StringArray& lines, const juce::StringArray& expected)
{
    // With lines A, X, B and expected A, B the index goes 0, 1, 1, 2 and the result is true. With
    // lines B, A it stops at 1, since B came before it was awaited.
    int next = 0;
    for (const auto& line : lines)
        if (next < expected.size() && line == expected[next])
            ++next;
    return next == expected.size();
}
}

TEST (PluginCoreLog, ConstructionStepsInOrderForEachWrapper)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        juce::AudioProcessor::WrapperType type;
        const char* runningAs;
        bool crashHandler;
    };
    const Case cases[] = {
        { juce::AudioProcessor::wrapperType_VST, "Running as vst", false },
        { juce::AudioProcessor::wrapperType_Standalone, "Running as standalone", true },
    };

    // The log file keeps the folder it was opened in; each case gets fresh
    // preferences, so the crash handler's default follows the wrapper.
    logging::LogFile::getInstance();
    for (const auto& c : cases)
    {
        TemporaryHome home;
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.type);
        // Declared outside the inner scope because the tag is still needed once the processor is
        // gone.
        juce::String tag;
        {
            TestProcessor processor;
            tag = processor.getLogger()->getTag();
        }
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        juce::StringArray expected { "Instance started", c.runningAs, "Opening preferences file",
                                     "Preferences opened OK" };
        // The handler's entry belongs between the preferences and the file system, so it is added
        // at this point and not at the end.
        if (c.crashHandler)
            expected.add ("Installing global crash handler");
        expected.addArray ({ "Creating filesystem", "Creating audio renderer", "Instance closed" });

        const auto lines = linesOf (tag);
        EXPECT_TRUE (appearInOrder (lines, expected)) << c.runningAs << ":\n" << lines.joinIntoString ("\n");
        // An empty result fails here too, since a StringArray gives an empty string for an index
        // out of range.
        EXPECT_EQ (lines[lines.size() - 1], "Instance closed");
        EXPECT_EQ (lines.contains ("Installing global crash handler"), c.crashHandler) << c.runningAs;
    }
}

TEST (PluginCoreLog, APreferencesFileThatDoesNotReadIsLoggedWithWhereItWent)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // Opened before the temporary home exists, so the log stays in a folder that does not depend
    // on that home.
    logging::LogFile::getInstance();
    TemporaryHome home;
    const auto path = preferences::getPreferencesFile();
    ASSERT_TRUE (path.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (path.replaceWithText ("not XML"));

    juce::String tag;
    {
        TestProcessor processor;
        tag = processor.getLogger()->getTag();
    }

    const auto aside = path.getSiblingFile ("Echolith.xml.invalid");
    // The unreadable content has to survive under the new name, so the user's file is not lost.
    EXPECT_EQ (aside.loadFileAsString(), "not XML");
    const auto lines = linesOf (tag);
    EXPECT_TRUE (appearInOrder (lines, { "Opening preferences file",
                                         "Preferences file could not be read, set aside as " + aside.getFullPathName(),
                                         "Preferences opened OK" }))
        << lines.joinIntoString ("\n");
}

// The recent list saves at once and the processor once more when it goes;
// neither said that the settings were lost. One line tells it, not one per
// try.
TEST (PluginCoreLog, APreferencesSaveThatFailsIsLoggedOnce)
{
    juce::ScopedJuceInitialiser_GUI gui;
    logging::LogFile::getInstance();
    TemporaryHome home;
    const auto path = preferences::getPreferencesFile();
    // A folder at the path of the preferences file makes saving fail, whichever user runs the
    // test.
    ASSERT_TRUE (path.createDirectory().wasOk());

    juce::String tag;
    {
        TestProcessor processor;
        tag = processor.getLogger()->getTag();
        processor.addRecentPreset ("[User]/A.xml");
        processor.addRecentPreset ("[User]/B.xml");
    }

    const auto lines = linesOf (tag);
    const auto line = "Preferences could not be saved to " + path.getFullPathName() + ": a folder is in its place";
    // Two presets were added and the processor was destroyed, yet the message may appear just
    // once.
    EXPECT_EQ (std::count (lines.begin(), lines.end(), line), 1) << lines.joinIntoString ("\n");
    EXPECT_TRUE (appearInOrder (lines, { "Preferences opened OK", line, "Instance closed" }))
        << lines.joinIntoString ("\n");
}
