/*
 * Checks how a list of named sections is saved into and restored from the child elements of a
 * program element. Recording sections write each call into one journal shared by the test, so both
 * the calls made and their order across sections can be compared. Switches on each section make it
 * decline to save, fail to restore or throw. Once a restore or reset has run, the sections count
 * as active, and the next one deactivates them first.
 */
#include "framework/core/processor/StateSections.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// A section that records every call into a journal shared by the test.
class RecordingSection : public Section
{
public:
    RecordingSection (juce::String n, juce::StringArray& j)
        : name (std::move (n)),
          journal (j)
    {
    }

    bool saves = true;
    bool restores = true;
    bool throws = false;
    juce::String value = "default";

private:
    bool saveSection (juce::XmlElement& element) override
    {
        journal.add ("save " + name);
        // The attribute is written even when false is returned, so a test can tell that a declined
        // element is dropped whatever it holds.
        element.setAttribute ("value", value);
        return saves;
    }

    bool restoreSection (const juce::XmlElement& element) override
    {
        // Recorded before the throw, so a restore that fails still shows in the journal.
        journal.add ("restore " + name);
        if (throws)
            throw std::runtime_error ("broken");
        value = element.getStringAttribute ("value");
        return restores;
    }

    void resetSection() override
    {
        journal.add ("reset " + name);
        value = "default";
    }

    void deactivateSection() override { journal.add ("deactivate " + name); }

    const juce::String name;
    juce::StringArray& journal;
};

class StateSectionsTest : public ::testing::Test
{
protected:
    StateSectionsTest()
    {
        // The list is given pointers to members of this fixture, which stay owned by the fixture.
        sections.addSection ("First", &first);
        sections.addSection ("Second", &second);
    }

    // Declared before the sections, which keep a reference to it.
    juce::StringArray journal;
    RecordingSection first { "first", journal };
    RecordingSection second { "second", journal };
    StateSections sections;
    juce::XmlElement program { "Program" };
};
}

TEST (StateSectionsEmptyTest, SaveAddsNothingAndRestoreSucceeds)
{
    StateSections sections;
    juce::XmlElement program ("Program");
    program.createNewChildElement ("Parameters");

    sections.save (program);

    EXPECT_EQ (program.getNumChildElements(), 1);
    EXPECT_TRUE (sections.restore (program));
    EXPECT_EQ (sections.size(), 0);
    EXPECT_EQ (sections.getSection (0), nullptr);
}

TEST_F (StateSectionsTest, SavesEachSectionAfterWhatIsThere)
{
    program.createNewChildElement ("Parameters");
    first.value = "one";
    // The second section declines, so "Parameters" and "First" are the only children left to
    // count.
    second.saves = false;

    sections.save (program);

    ASSERT_EQ (program.getNumChildElements(), 2);
    EXPECT_EQ (program.getChildElement (1)->getTagName(), "First");
    EXPECT_EQ (program.getChildElement (1)->getStringAttribute ("value"), "one");
}

TEST_F (StateSectionsTest, AMissingElementResetsItsSection)
{
    program.createNewChildElement ("First")->setAttribute ("value", "loaded");
    // The lower-case tag does not match "Second", so that section counts as missing and is reset,
    // and the restore still succeeds.
    program.createNewChildElement ("second");

    EXPECT_TRUE (sections.restore (program));

    EXPECT_EQ (first.value, "loaded");
    EXPECT_EQ (journal, juce::StringArray ("restore first", "reset second"));
}

TEST_F (StateSectionsTest, ActiveSectionsAreDeactivatedLastFirstBeforeEachRestoreOrReset)
{
    // Nothing has been restored or reset yet, so no deactivation comes first.
    sections.resetAll();
    EXPECT_EQ (journal, juce::StringArray ("reset first", "reset second"));

    journal.clear();
    // The program has no children, so both sections are reset. The earlier reset has made them
    // active, hence the deactivations, in reverse order of adding.
    EXPECT_TRUE (sections.restore (program));
    EXPECT_EQ (journal, juce::StringArray ("deactivate second", "deactivate first", "reset first", "reset second"));

    journal.clear();
    sections.resetAll();
    EXPECT_EQ (journal, juce::StringArray ("deactivate second", "deactivate first", "reset first", "reset second"));
}

TEST_F (StateSectionsTest, AFailedOrThrowingRestoreStopsAtThatSection)
{
    for (const bool throwing : { false, true })
    {
        // A new list each time has no active sections, which keeps deactivate entries out of the
        // journal.
        StateSections fresh;
        fresh.addSection ("First", &first);
        fresh.addSection ("Second", &second);
        // In the first round the section returns false without throwing; in the second it would
        // return true, so only the exception can make the restore fail.
        first.restores = throwing;
        first.throws = throwing;
        program.deleteAllChildElements();
        program.createNewChildElement ("First");
        program.createNewChildElement ("Second");
        journal.clear();

        EXPECT_FALSE (fresh.restore (program)) << throwing;
        // The second section is neither restored nor reset after the failure.
        EXPECT_EQ (journal, juce::StringArray ("restore first")) << throwing;
    }
}

TEST_F (StateSectionsTest, LooksSectionsUpByIndexAndName)
{
    EXPECT_EQ (sections.size(), 2);
    EXPECT_EQ (sections.getSection (1), &second);
    EXPECT_EQ (sections.getSection (2), nullptr);
    // An index outside the list, negative or too large, gives a null section or an empty name, and
    // lookup by name is case-sensitive.
    EXPECT_EQ (sections.getSection (-1), nullptr);
    EXPECT_EQ (sections.getName (0), "First");
    EXPECT_EQ (sections.getName (5), "");
    EXPECT_EQ (sections.findSection ("Second"), &second);
    EXPECT_EQ (sections.findSection ("second"), nullptr);
}
