/*
 * Checks how stored preset addresses follow a file or folder that was moved, first one address at
 * a time and then in the lists of favourites and recents. A move without a destination stands for
 * a deletion. Everything works on address text, so no files are needed.
 */
#include "framework/presets/AddressMove.h"
#include "framework/presets/RecentPresetList.h"
#include "framework/presets/URLs.h"

#include <gtest/gtest.h>

TEST (AddressMoveTest, ReferencesFollowAMovedFileOrFolderAndLeaveADeletedOne)
{
    struct Case
    {
        const char* address;
        const char* from;
        const char* to;
        const char* expected;
    };
    // A reference keeps its own prefix and trailing number: moving "[User]/Old" to "[User]/New"
    // turns "[UsBk]/Old/b.xml/3" into "[UsBk]/New/b.xml/3". Only whole folder names match, with
    // case, so Older and old stay as they are. The bare "[User]" root moves or deletes nothing.
    const Case cases[] = {
        { "[User]/A.xml", "[User]/A.xml", "[User]/Sub/A.xml", "[User]/Sub/A.xml" },
        { "[UsFp]/a.fxp", "[UsFp]/a.fxp", "[UsFp]/Sub/a.fxp", "[UsFp]/Sub/a.fxp" },
        { "[User]/Old/A.xml", "[User]/Old", "[User]/New", "[User]/New/A.xml" },
        { "[UsBk]/Old/b.xml/3", "[User]/Old", "[User]/New", "[UsBk]/New/b.xml/3" },
        { "[UsFb]/Old/Deep/f.fxb/0", "[User]/Old", "[User]/New", "[UsFb]/New/Deep/f.fxb/0" },
        { "[User]/Older/A.xml", "[User]/Old", "[User]/New", "[User]/Older/A.xml" },
        { "[User]/old/A.xml", "[User]/Old", "[User]/New", "[User]/old/A.xml" },
        { "[User]/A.xml", "[User]/A.xml", "", "" },
        { "[UsFb]/f.fxb/0", "[UsFb]/f.fxb", "", "" },
        { "[User]/Old/A.xml", "[User]/Old", "", "" },
        { "[User]/B.xml", "[User]/A.xml", "", "[User]/B.xml" },
        { "[Fact]/18", "[User]/A.xml", "", "[Fact]/18" },
        { "[User]/A.xml", "[User]", "", "[User]/A.xml" },
        { "", "[User]/A.xml", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (filesystem::addressAfterMove (c.address, c.from, c.to), c.expected)
            << c.address << " after " << c.from << " -> " << c.to;
}

TEST (AddressMoveTest, ListsKeepTheirOrderAndDropWhatWasDeletedOrDoubled)
{
    // After the move the first entry equals the third. The earlier place is kept and the later
    // double is dropped, leaving three entries.
    URLs favourites (juce::StringArray { "[User]/Old/A.xml", "[Fact]/3", "[User]/New/A.xml", "[User]/Old/B.xml" });
    favourites.followMove ("[User]/Old", "[User]/New");
    EXPECT_EQ (favourites.joinWithCommas(), "[User]/New/A.xml,[Fact]/3,[User]/New/B.xml");
    favourites.followMove ("[User]/New/B.xml", {});
    EXPECT_EQ (favourites.joinWithCommas(), "[User]/New/A.xml,[Fact]/3");

    // The last address added comes first, so the list starts as Old/A, New/A, Old/B. The move
    // makes the first two equal, which leaves New/A and then New/B.
    RecentPresetList recents (20);
    for (auto url : { "[User]/Old/B.xml", "[User]/New/A.xml", "[User]/Old/A.xml" })
        recents.add (url);
    recents.followMove ("[User]/Old", "[User]/New");
    ASSERT_EQ (recents.size(), 2);
    EXPECT_EQ (recents.get (0), "[User]/New/A.xml");
    EXPECT_EQ (recents.get (1), "[User]/New/B.xml");
    recents.followMove ("[User]/New", {});
    EXPECT_EQ (recents.size(), 0);
}
