/*
 * Checks which preset address PresetNavigator gives as the next or previous one, over a small
 * library on disk and a factory bank of four entries. The navigator keeps its list between calls:
 * an address found in the list is stepped from there, another one makes it build a new list. The
 * order of calls within a test therefore matters.
 */
#include "framework/presets/PresetNavigator.h"
#include "tests/framework/presets/TestLibrary.h"

#include <gtest/gtest.h>

namespace
{
// Every child of the factory bank counts, whatever its tag.
const juce::String factoryBank =
    "<Bank><Program Name=\"F1\"/><Program Name=\"F2\"/><Comment/><Program Name=\"F4\"/></Bank>";

class PresetNavigatorTest : public ::testing::Test
{
protected:
    PresetNavigatorTest()
    {
        library.writeText ("Leads/b.xml", TestLibrary::bank ({ "One", "Two", "Three" }));
        library.writeText ("Leads/A.xml", TestLibrary::program ("Alpha"));
        library.writeText ("Leads/Unnamed.xml", TestLibrary::program (""));
        library.writeVst ("Leads/c.fxp", false, TestLibrary::program ("Cee"));
        library.writeVst ("Leads/d.fxb", true, TestLibrary::program ("Dee"));
        library.writeText ("Leads/Below/e.xml", TestLibrary::program ("Below"));
        library.writeText ("Other.xml", TestLibrary::program ("Other"));
    }

    TestLibrary library;
    FactoryPresets factory { factoryBank };
    PresetNavigator navigator { library.parser, library.fileSystem, factory };
};

// One starting address with both expected neighbours. Where the rebuilt list lacks the address,
// next is its first entry and previous its last, as "[BkCk]/2" shows with 1 and 4. An empty result
// means there was nothing to list.
struct Step
{
    const char* from;
    const char* next;
    const char* previous;
};

// One navigator for the whole table: each step that leaves the cached list
// rebuilds it from the address's own folder or from the factory bank.
const Step libraryAndFactorySteps[] = {
    { "[User]/Leads/A.xml", "[UsBk]/Leads/b.xml/1", "[UsFp]/Leads/c.fxp" },
    { "[UsBk]/Leads/b.xml/3", "[UsFb]/Leads/d.fxb/0", "[UsBk]/Leads/b.xml/2" },
    { "[UsFb]/Leads/d.fxb/0", "[UsFp]/Leads/c.fxp", "[UsBk]/Leads/b.xml/3" },
    { "[UsFp]/Leads/c.fxp", "[User]/Leads/A.xml", "[UsFb]/Leads/d.fxb/0" },
    { "[User]/Other.xml", "[User]/Other.xml", "[User]/Other.xml" },
    { "[Fact]/4", "[Fact]/1", "[Fact]/3" },
    { "[Fact]/1", "[Fact]/2", "[Fact]/4" },
    { "[BkCk]/2", "[Fact]/1", "[Fact]/4" },
    { "", "[Fact]/1", "[Fact]/4" },
    { "[User]/Leads/Below/e.xml", "[User]/Leads/Below/e.xml", "[User]/Leads/Below/e.xml" },
    { "[User]/Nowhere/x.xml", "", "" },
    { "[User]/../../x.xml", "", "" },
};
} // namespace

TEST_F (PresetNavigatorTest, StepsThroughTheFolderOrTheFactoryBankAndWraps)
{
    for (const auto& step : libraryAndFactorySteps)
    {
        EXPECT_EQ (navigator.getNext (step.from), step.next) << step.from;
        EXPECT_EQ (navigator.getPrevious (step.from), step.previous) << step.from;
    }
}

TEST_F (PresetNavigatorTest, TheBrowsersOrderIsKeptWhileItHoldsTheAddress)
{
    navigator.setList ({ "[Fact]/4", "[User]/Leads/A.xml", "[UsFp]/Leads/c.fxp" });
    // The address is found despite its different case, and the answer has the spelling given to
    // setList.
    EXPECT_EQ (navigator.getNext ("[user]/leads/a.xml"), "[UsFp]/Leads/c.fxp");
    EXPECT_EQ (navigator.getNext ("[UsFp]/Leads/c.fxp"), "[Fact]/4");
    EXPECT_EQ (navigator.getPrevious ("[Fact]/4"), "[UsFp]/Leads/c.fxp");

    // An address outside it replaces the browser's order for good.
    EXPECT_EQ (navigator.getNext ("[Fact]/2"), "[Fact]/3");
    // In the browser's order c.fxp followed A.xml; now the folder's own order applies and b.xml/1
    // does.
    EXPECT_EQ (navigator.getNext ("[User]/Leads/A.xml"), "[UsBk]/Leads/b.xml/1");

    // The bank has no ninth entry, yet the address is accepted from the list as it stands. A
    // single entry is its own neighbour both ways.
    navigator.setList ({ "[Fact]/9" });
    EXPECT_EQ (navigator.getNext ("[Fact]/9"), "[Fact]/9");
    EXPECT_EQ (navigator.getPrevious ("[Fact]/9"), "[Fact]/9");
}

TEST_F (PresetNavigatorTest, DeletedFactoryPresetsAreSteppedOver)
{
    // The lower-case spelling still matches "[Fact]/2", so 1 and 3 become neighbours.
    navigator.setDeletedFactoryPresets ({ "[fact]/2" });
    EXPECT_EQ (navigator.getNext ("[Fact]/1"), "[Fact]/3");
    EXPECT_EQ (navigator.getPrevious ("[Fact]/3"), "[Fact]/1");
}

TEST_F (PresetNavigatorTest, AFolderIsReadAgainOnlyWhenTheListIsRebuilt)
{
    EXPECT_EQ (navigator.getNext ("[UsFp]/Leads/c.fxp"), "[User]/Leads/A.xml");
    library.writeText ("Leads/0.xml", TestLibrary::program ("Zero"));
    // The cached list still holds c.fxp, so the new file goes unnoticed. The factory address below
    // replaces that list, and the return to Leads then reads the folder again, with 0.xml sorted
    // first.
    EXPECT_EQ (navigator.getNext ("[UsFp]/Leads/c.fxp"), "[User]/Leads/A.xml");

    EXPECT_EQ (navigator.getNext ("[Fact]/1"), "[Fact]/2");
    EXPECT_EQ (navigator.getNext ("[UsFp]/Leads/c.fxp"), "[User]/Leads/0.xml");
}

TEST (PresetNavigatorWithoutFactoryBank, FindsNothingOutsideTheLibrary)
{
    TestLibrary library;
    // This text is no XML, so the factory has no entries and both directions give an empty
    // address.
    FactoryPresets factory { "not a bank" };
    PresetNavigator navigator (library.parser, library.fileSystem, factory);
    EXPECT_EQ (navigator.getNext ("[Fact]/1"), "");
    EXPECT_EQ (navigator.getPrevious ("[BkCk]/1"), "");
}
