/*
 * Tests MidiPrograms, which links program numbers from 0 to 127 to a preset name and address and
 * stores them as an XML list. The fixture links program 9 before it attaches its listener, so the
 * listener counts just the broadcasts a test causes. That old link then shows what a read did: it
 * survives when there is no list or the list is refused at once, and is gone once reading has
 * begun.
 */
#include "framework/presets/MidiPrograms.h"

#include <gtest/gtest.h>

namespace
{
class CountingListener : public Broadcaster::Listener
{
public:
    void broadcasterChanged (Broadcaster&) override { ++calls; }
    int calls = 0;
};

// parseXML gives null for malformed text and the callers dereference the result, so each text
// passed here must be well-formed.
std::unique_ptr<juce::XmlElement> parseMidiPrograms (const char* text)
{
    return juce::parseXML (juce::String (text));
}

class MidiProgramsTest : public ::testing::Test
{
protected:
    MidiProgramsTest()
    {
        programs.setProgram (9, "Old", "[Fact]/9");
        programs.addListener (&listener);
    }
    // The listener is declared after programs and is destroyed first, so it has to be detached
    // here.
    ~MidiProgramsTest() override { programs.removeListener (&listener); }

    presets::MidiPrograms programs;
    CountingListener listener;
};
}

TEST_F (MidiProgramsTest, WritesVersionTwoInProgramOrderAndReadsItBack)
{
    presets::MidiPrograms empty;
    juce::XmlElement bare ("Program");
    empty.writeXml (bare);
    EXPECT_EQ (bare.getNumChildElements(), 0);

    presets::MidiPrograms source;
    // Linked as 64 and then 3, but written as 3 and then 64.
    source.setProgram (64, "Pad", "[User]/pads/Pad.xml");
    source.setProgram (3, "Lead", "[Fact]/3");
    juce::XmlElement program ("Program");
    source.writeXml (program);

    const auto* list = program.getChildByName ("MIDIProgramChangeList");
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getIntAttribute ("Version"), 2);
    ASSERT_EQ (list->getNumChildElements(), 2);
    EXPECT_EQ (list->getChildElement (0)->getIntAttribute ("Index"), 3);
    EXPECT_EQ (list->getChildElement (1)->getIntAttribute ("Index"), 64);

    EXPECT_TRUE (programs.readXml (program));
    EXPECT_FALSE (programs.hasProgram (9));
    EXPECT_EQ (programs.getProgramName (64), "Pad");
    EXPECT_EQ (programs.getProgramUrl (64), "[User]/pads/Pad.xml");
    EXPECT_EQ (programs.getProgramUrl (3), "[Fact]/3");
    // The count does not follow the number of links: two links here and a single link in the last
    // row of the table below both give 2.
    EXPECT_EQ (listener.calls, 2);
}

TEST_F (MidiProgramsTest, WithoutAListTheLinksStay)
{
    EXPECT_TRUE (programs.readXml (juce::XmlElement ("Program")));
    EXPECT_TRUE (programs.hasProgram (9));
    EXPECT_EQ (listener.calls, 0);
}

TEST_F (MidiProgramsTest, VersionOneCountsEveryChildAndStopsAt128)
{
    juce::XmlElement program ("Program");
    auto* list = program.createNewChildElement ("MIDIProgramChangeList");
    list->setAttribute ("Version", 1);
    list->setAttribute ("Application", "Echolith");
    auto* links = list->createNewChildElement ("Links");
    for (int i = 0; i < 200; ++i)
    {
        auto* link = links->createNewChildElement ("Link");
        link->setAttribute ("Name", "P" + juce::String (i));
        // Version 1 links carry no number; their position gives it. The third has no address and
        // leaves program 2 unlinked but still counts, so the next stays program 3 with "[Fact]/4".
        link->setAttribute ("Url", i == 2 ? juce::String() : "[Fact]/" + juce::String (i + 1));
    }

    EXPECT_TRUE (programs.readXml (program));
    EXPECT_FALSE (programs.hasProgram (2));
    EXPECT_EQ (programs.getProgramUrl (3), "[Fact]/4");
    EXPECT_TRUE (programs.hasProgram (127));
    // Of the 200 links, those from position 128 on are dropped, and the read still succeeds.
    EXPECT_FALSE (programs.hasProgram (128));
    EXPECT_EQ (programs.getProgramName (9), "P9");
}

TEST_F (MidiProgramsTest, RefusedListsAndBrokenLinks)
{
    struct Case
    {
        const char* text;
        bool result;
        bool oldKept;
        // A program that must be linked after the read, or -1 where there is none to check.
        int linked;
        int broadcasts;
    };
    // The first two lists are refused before anything changes. In the third, program 5 is read,
    // index 128 is out of range and ends the read, and program 6 after it is never reached; the
    // old links are gone by then, though the result is false. A link without name and address is
    // accepted.
    const Case cases[] = {
        { "<Program><MIDIProgramChangeList Version=\"3\"/></Program>", false, true, -1, 0 },
        { "<Program><MIDIProgramChangeList Version=\"1\"/></Program>", false, true, -1, 0 },
        { "<Program><MIDIProgramChangeList Version=\"2\"><Link Index=\"5\"><Name>A</Name><Url>[Fact]/1</Url></Link>"
          "<Link Index=\"128\"/><Link Index=\"6\"/></MIDIProgramChangeList></Program>",
          false, false, 5, 1 },
        { "<Program><MIDIProgramChangeList Version=\"2\"><Link Index=\"7\"/></MIDIProgramChangeList></Program>", true,
          false, 7, 2 },
    };
    for (const auto& c : cases)
    {
        presets::MidiPrograms list;
        list.setProgram (9, "Old", "[Fact]/9");
        CountingListener counter;
        list.addListener (&counter);
        EXPECT_EQ (list.readXml (*parseMidiPrograms (c.text)), c.result) << c.text;
        EXPECT_EQ (list.hasProgram (9), c.oldKept) << c.text;
        if (c.linked >= 0)
        {
            EXPECT_TRUE (list.hasProgram (c.linked)) << c.text;
        }
        EXPECT_FALSE (list.hasProgram (6)) << c.text;
        EXPECT_EQ (counter.calls, c.broadcasts) << c.text;
        list.removeListener (&counter);
    }
    presets::MidiPrograms list;
    // Row 3 is the link without texts, so adding or moving rows above it changes what is tested
    // here.
    list.readXml (*parseMidiPrograms (cases[3].text));
    EXPECT_EQ (list.getProgramName (7), "");
    EXPECT_EQ (list.getProgramUrl (7), "");
}
