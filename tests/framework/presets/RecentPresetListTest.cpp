/*
 * Checks the list of recently used presets: newest first, no address twice, and a fixed capacity.
 * The tests fill it with numbered addresses, so a position shows directly which entries have
 * moved. Others save it to a property set or load it from one, in the XML form and in an older
 * form of quoted text.
 */
#include "ListEntries.h"

#include "framework/presets/RecentPresetList.h"

#include <gtest/gtest.h>

namespace
{
juce::String address (int i)
{
    return "[User]/" + juce::String (i) + ".xml";
}

// Adds from the highest number down, because a new entry goes to the front; position i then holds
// address (i).
RecentPresetList filled (int count)
{
    RecentPresetList list (20);
    for (int i = count - 1; i >= 0; --i)
        list.add (address (i));
    return list;
}
}

TEST (RecentPresetListTest, AddingAKnownAddressMovesItToTheFront)
{
    auto list = filled (8);
    list.add (address (5));

    EXPECT_EQ (list.size(), 8);
    EXPECT_EQ (list.get (0), address (5));
    // Entries 0 to 4 move back by one, so 4 takes the vacated place, while 6 and those behind it
    // stay put.
    EXPECT_EQ (list.get (5), address (4));
    EXPECT_EQ (list.get (6), address (6));
}

TEST (RecentPresetListTest, AFullListDropsItsOldestEntry)
{
    auto list = filled (20);
    list.add (address (20));

    EXPECT_EQ (list.size(), 20);
    EXPECT_EQ (list.get (0), address (20));
    // Entry 19 was the oldest and is dropped, so 18 now comes last.
    EXPECT_EQ (list.get (19), address (18));
}

TEST (RecentPresetListTest, AddressesDifferingInCaseAreDifferentEntries)
{
    RecentPresetList list (20);
    list.add ("[User]/a.xml");
    list.add ("[User]/A.xml");

    EXPECT_EQ (entriesOf (list), juce::StringArray ("[User]/A.xml", "[User]/a.xml"));
}

TEST (RecentPresetListTest, SavesAndLoadsThePresetsForm)
{
    juce::PropertySet prefs;
    auto list = filled (3);
    list.save (&prefs);

    const auto stored = prefs.getXmlValue ("RecentPresets");
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (stored->getTagName(), "PRESETS");
    ASSERT_EQ (stored->getNumChildElements(), 3);
    EXPECT_EQ (stored->getChildElement (0)->getTagName(), "PRESET");
    EXPECT_EQ (stored->getChildElement (0)->getStringAttribute ("path"), address (0));

    RecentPresetList loaded (20);
    // Must be gone after load, which replaces the entries instead of adding to them.
    loaded.add ("[User]/stale.xml");
    loaded.load (&prefs);
    EXPECT_EQ (entriesOf (loaded), entriesOf (list));
}

TEST (RecentPresetListTest, LoadKeepsTheFirstCapacityEntriesAndSkipsEmptyPaths)
{
    // The root's tag does not matter, but a child needs the tag PRESET and a path that is not
    // empty. The three unusable children take up no room: of the 25 that follow, 0 to 19 are kept.
    juce::XmlElement stored ("ANYTHING");
    stored.createNewChildElement ("PRESET");
    stored.createNewChildElement ("PRESET")->setAttribute ("path", "");
    stored.createNewChildElement ("OTHER")->setAttribute ("path", "[User]/other.xml");
    for (int i = 0; i < 25; ++i)
        stored.createNewChildElement ("PRESET")->setAttribute ("path", address (i));

    juce::PropertySet prefs;
    prefs.setValue ("RecentPresets", &stored);

    RecentPresetList list (20);
    list.load (&prefs);

    ASSERT_EQ (list.size(), 20);
    EXPECT_EQ (list.get (0), address (0));
    EXPECT_EQ (list.get (19), address (19));
}

TEST (RecentPresetListTest, LoadsTheOlderQuotedTextForm)
{
    // A comma inside quotes belongs to the path. Unlike the XML form, this one keeps an empty
    // piece between two commas as an entry.
    const std::pair<const char*, juce::StringArray> cases[] = {
        { "\"[User]/a.xml\",\"[Fact]/3\"", juce::StringArray ("[User]/a.xml", "[Fact]/3") },
        { "\"[User]/a,b.xml\"", juce::StringArray ("[User]/a,b.xml") },
        { "\"x\",,\"y\"", juce::StringArray ("x", "", "y") },
        { "", juce::StringArray() },
    };

    for (const auto& [text, expected] : cases)
    {
        juce::PropertySet prefs;
        prefs.setValue ("RecentPresets", text);
        RecentPresetList list (20);
        list.load (&prefs);
        EXPECT_EQ (entriesOf (list), expected) << text;
    }
}

TEST (RecentPresetListTest, NoPreferences)
{
    auto list = filled (2);
    list.save (nullptr);
    // Loading without preferences empties the list, whereas saving without them has just been a
    // harmless call.
    list.load (nullptr);
    EXPECT_EQ (list.size(), 0);

    list.add ("a");
    list.clear();
    EXPECT_EQ (list.size(), 0);
}
