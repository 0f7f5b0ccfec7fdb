/*
 * Checks that preset address lists survive the way into the preferences file and out again, and
 * that plain comma-separated lists still read as they did. The first test saves through one store,
 * lets it go and reads through a second one on the same path. The other writes the XML by hand,
 * since the store's own writer would not produce the older form.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/presets/ListEntries.h"

#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/PreferencesFile.h"
#include "framework/presets/RecentPresetList.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace
{
// The address lists as they reach the preferences file and come back at the
// next start.
class PreferencesAddressListsTest : public ::testing::Test
{
protected:
    // Each call gives a new store on the same path, which is how the tests stand in for a restart.
    std::unique_ptr<PreferencesStore> open() const { return preferences::open (path, {}); }

    // A file as an earlier version left it, with the value as it wrote it.
    void writeEarlierFile (const char* key, const juce::String& value) const
    {
        // Replaces the whole file with a single entry, so nothing from an earlier round remains.
        juce::XmlElement root ("PROPERTIES");
        auto* entry = root.createNewChildElement ("VALUE");
        entry->setAttribute ("name", key);
        entry->setAttribute ("val", value);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE (path.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (root.writeTo (path));
    }

    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    // Initialised from home and therefore declared after it.
    const juce::File path = home.folder.getChildFile ("prefs/Echolith.xml");
};

// The comma inside the folder name is what splitting at commas would break in two.
const juce::String inCommaFolder = "[User]/Dub, Tape/Echo.xml";
} // namespace

TEST_F (PreferencesAddressListsTest, AFavouriteAndARecentInAFolderWithACommaSurviveARestart)
{
    {
        // The block ends the first store and list before the file is opened again.
        const auto prefs = open();
        preferences::setFavourites (prefs.get(), URLs (juce::StringArray ("[User]/a.xml", inCommaFolder, "[Fact]/2")));
        preferences::setDeletedFactoryPresets (prefs.get(), URLs (juce::StringArray ("[Fact]/4")));
        RecentPresetList recents (20);
        recents.add ("[User]/a.xml");
        recents.add (inCommaFolder);
        recents.save (prefs.get());
        ASSERT_TRUE (prefs->save());
    }

    const auto prefs = open();
    EXPECT_EQ (entriesOf (preferences::getFavourites (prefs.get())),
               juce::StringArray ("[User]/a.xml", inCommaFolder, "[Fact]/2"));
    EXPECT_EQ (entriesOf (preferences::getDeletedFactoryPresets (prefs.get())), juce::StringArray ("[Fact]/4"));
    RecentPresetList recents (20);
    recents.load (prefs.get());
    // The address added last comes first.
    EXPECT_EQ (entriesOf (recents), juce::StringArray (inCommaFolder, "[User]/a.xml"));
}

// Values written by earlier versions, every entry split at each comma as
// they always were.
TEST_F (PreferencesAddressListsTest, ListsOfEarlierVersionsReadAsBefore)
{
    // Splitting keeps blanks, so the second half of the comma folder begins with one. Empty
    // entries vanish, and "[fact]/1" is dropped as a repeat of "[Fact]/1" because case does not
    // count. Quotation marks group nothing and stay in the text.
    const std::pair<const char*, juce::StringArray> cases[] = {
        { "[User]/a.xml,[Fact]/3,[UsBk]/Leads/b.xml/2", { "[User]/a.xml", "[Fact]/3", "[UsBk]/Leads/b.xml/2" } },
        { "[Fact]/1,[fact]/1,,[User]/a.xml", { "[Fact]/1", "[User]/a.xml" } },
        { inCommaFolder.toRawUTF8(), { "[User]/Dub", " Tape/Echo.xml" } },
        { "[User]/\"Best\" one.xml,[User]/b.xml", { "[User]/\"Best\" one.xml", "[User]/b.xml" } },
        { "[User]/a,\"b\"/c.xml", { "[User]/a", "\"b\"/c.xml" } },
    };
    for (const auto& [text, entries] : cases)
    {
        // Both lists must follow the same rules; the key also picks the matching getter below.
        for (const auto* key : { "Favourites", "DeletedFactoryPresets" })
        {
            writeEarlierFile (key, text);
            const auto prefs = open();
            const auto read = juce::String (key) == "Favourites" ? preferences::getFavourites (prefs.get())
                                                                 : preferences::getDeletedFactoryPresets (prefs.get());
            EXPECT_EQ (entriesOf (read), entries) << key << ": " << text;
        }
    }
}
