/*
 * Runs the preset search on its real thread against a temporary library, a factory bank and a bank
 * from the host, and checks which presets reach the shared list and in what order. Each test
 * starts a search, lets finish() run the message loop until the thread has ended, and then reads
 * the list. Later tests put links, special files and unusual names into the library and compare
 * the result with a search made before. Splitting text into terms and collecting results into
 * batches are tested without the thread.
 */
#include "framework/core/platform/LogFile.h"
#include "framework/presets/presetfinder/FindPresets.h"
#include "framework/presets/presetfinder/PresetBatch.h"
#include "tests/framework/presets/TestLibrary.h"
#include "support/MessageLoop.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <sys/stat.h>

// The suites here share the prefix "PresetSearch" so that the search thread
// runs under ThreadSanitizer too.
namespace
{
// Puts the fields that tell sources apart on one line, for instance "[UsBk]/b.xml/1 | [User] | One
// | 3 | bank", so a whole result can be compared as text.
juce::String describe (const PresetDescriptor& p)
{
    return p.url + " | " + p.parentUrl + " | " + p.name + " | " + juce::String (p.kind) + (p.inBank ? " | bank" : "");
}

// Member order matters here. gui comes first, so JUCE is set up before the other members and shut
// down after them. finder comes last because it is given the others: it is built once they exist
// and destroyed while they still do.
class PresetSearchTest : public ::testing::Test, public Broadcaster::Listener
{
protected:
    PresetSearchTest()
    {
        // The unnamed program in the middle is not listed but still takes a number, so "Three" has
        // the address b.xml/3.
        library.writeText ("b.xml", TestLibrary::bank ({ "One", "", "Three" }));
        library.writeText ("C.xml", TestLibrary::program ("Cee", " Tags=\"bright\" Author=\"Ann\" Notes=\"secret\""));
        library.writeText ("Zed.xml", TestLibrary::program ("Zed"));
        // From here to readme.txt, each file but the first Leads and VST ones has one reason to be
        // passed over: no name, another application, no content, no XML element, an extension in
        // capitals, a hidden name or a different extension.
        library.writeText ("unnamed.xml", TestLibrary::program (""));
        library.writeText ("foreign.xml", TestLibrary::program ("Foreign", {}, "Otherware"));
        library.writeText ("empty.xml", "");
        library.writeText ("broken.xml", "Name=\"Broken\" Application=\"Echolith\"");
        library.writeText ("Upper.XML", TestLibrary::program ("Upper"));
        library.writeText (".hidden.xml", TestLibrary::program ("Hidden"));
        library.writeText ("readme.txt", TestLibrary::program ("Text"));
        library.writeVst ("bank.fxb", true, TestLibrary::bank ({ "Fx1", "Fx2" }));
        library.writeVst ("LOUD.FXB", true, TestLibrary::bank ({ "Loud" }));
        library.writeVst ("p.fxp", false, TestLibrary::program ("Pee"));
        library.writeVst ("LOUD.FXP", false, TestLibrary::program ("Loud"));
        library.writeText ("Leads/Warm.xml", TestLibrary::program ("Warm"));
        // A bank file that holds a single program: its address ends in 0 instead of a position
        // from 1 on, and it is listed as a program of its own, not as part of a bank.
        library.writeVst ("Leads/single.fxb", true, TestLibrary::program ("Solo"));
    }

    // Runs before the members are destroyed, so presets does not keep a pointer to a fixture that
    // is going away. Tests that added no listener pass through here as well.
    ~PresetSearchTest() override { presets.removeListener (this); }

    // The message loop runs while waiting: the search hands its batches over
    // under the message-manager lock.
    bool finish()
    {
        return messageloop::runUntil ([this] { return ! finder.isThreadRunning(); }, 10000);
    }

    juce::StringArray found() const
    {
        juce::StringArray lines;
        for (int i = 0; i < presets.size(); ++i)
            lines.add (describe (presets.getPreset (i)));
        return lines;
    }

    juce::StringArray foundUrls() const
    {
        juce::StringArray urls;
        for (int i = 0; i < presets.size(); ++i)
            urls.add (presets.getPreset (i).url);
        return urls;
    }

    // Notes the list's size at each notification, which shows the states the list went through and
    // not just its last one.
    void broadcasterChanged (Broadcaster&) override { sizesSeen.push_back (presets.size()); }

    juce::ScopedJuceInitialiser_GUI gui;
    TestLibrary library;
    juce::PropertySet preferences;
    // The Comment element is no preset but takes position 2, so the unnamed program is number 3
    // and F4 number 4. Unlike those in user files, unnamed programs here and in the host's bank
    // are listed, as "untitled".
    FactoryPresets factory { "<Bank><Program Name=\"F1\" Tags=\"warm\"/><Comment/><Program/>"
                             "<Program Name=\"F4\" Notes=\"bright\"/></Bank>" };
    std::shared_ptr<juce::XmlElement> currentBank { juce::parseXML (
        "<Bank><Program Name=\"Host\"/><Program/></Bank>") };
    presetfinder::Presets presets;
    std::vector<int> sizesSeen;
    presetfinder::FindPresets finder { presets, &preferences, factory, library.parser, library.fileSystem };
};

const juce::StringArray factoryRows { "[Fact]/1 | [Fact] | F1 | 1", "[Fact]/3 | [Fact] | untitled | 1",
                                      "[Fact]/4 | [Fact] | F4 | 1" };
} // namespace

TEST_F (PresetSearchTest, ListsEverySourceInItsOrderWithItsKinds)
{
    finder.search (presetfinder::FindPresets::MatchMode::matchAll, {}, currentBank);
    ASSERT_TRUE (finish());

    auto expected = factoryRows;
    // The host's bank follows the factory presets, then come the user files. Within a folder the
    // order is .xml, .fxb, .fxp and then subfolders, and names sort without regard to case, which
    // puts b.xml before C.xml. The number after the name is the kind: 0 for the host's bank, 2 and
    // 3 for a program and a bank in XML, 4 for a VST bank and 5 for a single VST program.
    expected.addArray ({ "[BkCk]/1 | [BkCk] | Host | 0 | bank", "[BkCk]/2 | [BkCk] | untitled | 0 | bank",
                         "[UsBk]/b.xml/1 | [User] | One | 3 | bank", "[UsBk]/b.xml/3 | [User] | Three | 3 | bank",
                         "[User]/C.xml | [User] | Cee | 2", "[User]/Zed.xml | [User] | Zed | 2",
                         "[UsFb]/bank.fxb/1 | [User] | Fx1 | 4 | bank", "[UsFb]/bank.fxb/2 | [User] | Fx2 | 4 | bank",
                         "[UsFp]/p.fxp | [User] | Pee | 5", "[User]/Leads/Warm.xml | [User]/Leads | Warm | 2",
                         "[UsFb]/Leads/single.fxb/0 | [User]/Leads | Solo | 5" });
    EXPECT_EQ (found().joinIntoString ("\n"), expected.joinIntoString ("\n"));
}

TEST_F (PresetSearchTest, FileEntriesCarryTheirFileTimeAndTexts)
{
    const auto file = library.presetsFolder().getChildFile ("C.xml");
    // The expected time is read back from the file further down, so a file system that stores
    // times more coarsely does not upset the comparison.
    file.setLastModificationTime (juce::Time (2020, 1, 2, 3, 4));
    finder.search (presetfinder::FindPresets::MatchMode::matchText, "cee", nullptr);
    ASSERT_TRUE (finish());

    ASSERT_EQ (presets.size(), 1);
    const auto& entry = presets.getPreset (0);
    EXPECT_TRUE (entry.hasFileTime);
    EXPECT_EQ (entry.fileTime, file.getLastModificationTime().toMilliseconds());
    EXPECT_EQ (entry.tags, "bright");
    EXPECT_EQ (entry.author, "Ann");
    EXPECT_EQ (entry.notes, "secret");

    // Factory presets have no file behind them, so the flag is off and the time stays 0.
    finder.searchFactory();
    ASSERT_TRUE (finish());
    EXPECT_FALSE (presets.getPreset (0).hasFileTime);
    EXPECT_EQ (presets.getPreset (0).fileTime, 0);
}

TEST_F (PresetSearchTest, TextSearchNeedsEveryTermInAddressNameTagsOrAuthor)
{
    const struct
    {
        const char* text;
        juce::StringArray urls;
    } cases[] = {
        { "CEE", { "[User]/C.xml" } },
        { "bright, ann", { "[User]/C.xml" } },
        { "secret", {} },
        { "xml", {} },
        { "leads", { "[User]/Leads/Warm.xml", "[UsFb]/Leads/single.fxb/0" } },
        { "warm", { "[Fact]/1", "[User]/Leads/Warm.xml" } },
        { "\"fx2\" bank", { "[UsFb]/bank.fxb/2" } },
    };
    for (const auto& c : cases)
    {
        finder.search (presetfinder::FindPresets::MatchMode::matchText, c.text, nullptr);
        ASSERT_TRUE (finish());
        EXPECT_EQ (foundUrls(), c.urls) << c.text;
    }

    finder.search (presetfinder::FindPresets::MatchMode::matchText, " , ,\t", nullptr);
    ASSERT_TRUE (finish());
    // Three factory presets and nine from user files; the null bank adds none.
    EXPECT_EQ (presets.size(), 12) << "no terms match everything";
}

TEST (PresetSearchTerms, CommasAndBlanksSplitWhereQuotesDoNot)
{
    const struct
    {
        const char* text;
        juce::StringArray terms;
    } cases[] = {
        { "lead, \"warm pad\"", { "lead", "warm pad" } },
        { "a,b\tc\r\nd", { "a", "b", "c", "d" } },
        { " , ,  ", {} },
        { "\"  \" x", { "x" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (presetfinder::SearchCriteria::splitTerms (c.text), c.terms) << c.text;
}

TEST_F (PresetSearchTest, ListedAddressesAreFoundOnlyBelowAListedUserFolder)
{
    // The bank address alone does not bring its file into the search, as no [User] address is
    // listed with it. The factory address is found in spite of its lower case.
    finder.searchUrls (URLs ({ "[UsBk]/b.xml/1", "[fact]/3" }), nullptr);
    ASSERT_TRUE (finish());
    EXPECT_EQ (foundUrls(), juce::StringArray ({ "[Fact]/3" }));

    // With [User] addresses in the list the same bank entry is found. Results keep the search's
    // own order, so [BkCk]/2 comes first although it is listed third.
    finder.searchUrls (URLs ({ "[UsBk]/b.xml/1", "[user]/zed.xml", "[BkCk]/2", "[User]/Leads/Warm.xml" }), currentBank);
    ASSERT_TRUE (finish());
    EXPECT_EQ (foundUrls(),
               juce::StringArray ({ "[BkCk]/2", "[UsBk]/b.xml/1", "[User]/Zed.xml", "[User]/Leads/Warm.xml" }));
}

TEST_F (PresetSearchTest, DeletedFactoryPresetsAreLeftOut)
{
    // The preference holds addresses separated by commas and is matched without regard to case, so
    // presets 3 and 4 go and only 1 is left.
    preferences.setValue ("DeletedFactoryPresets", "[fact]/3,[Fact]/4");
    finder.searchFactory();
    ASSERT_TRUE (finish());
    EXPECT_EQ (foundUrls(), juce::StringArray ({ "[Fact]/1" }));

    // The same preference applies to a text search: F4 matches the term but stays out.
    finder.search (presetfinder::FindPresets::MatchMode::matchText, "F4", nullptr);
    ASSERT_TRUE (finish());
    EXPECT_EQ (presets.size(), 0);
}

TEST_F (PresetSearchTest, SingleSourcesListOnlyThemselves)
{
    // One level below the folder searched next, so it would show up there if searchFolder went
    // into subfolders.
    library.writeText ("Leads/Deep/Below.xml", TestLibrary::program ("Below"));

    finder.searchFolder ("[User]/Leads");
    ASSERT_TRUE (finish());
    EXPECT_EQ (foundUrls(), juce::StringArray ({ "[User]/Leads/Warm.xml", "[UsFb]/Leads/single.fxb/0" }));

    finder.searchBank (currentBank);
    ASSERT_TRUE (finish());
    EXPECT_EQ (foundUrls(), juce::StringArray ({ "[BkCk]/1", "[BkCk]/2" }));

    finder.searchFolder ("[User]/Missing");
    ASSERT_TRUE (finish());
    EXPECT_EQ (presets.size(), 0);

    finder.searchFolder ("[User]/../..");
    ASSERT_TRUE (finish());
    EXPECT_EQ (presets.size(), 0) << "an address never leads outside the library";
}

TEST_F (PresetSearchTest, ANewSearchEmptiesTheListBeforeItsResults)
{
    finder.search (presetfinder::FindPresets::MatchMode::matchAll, {}, nullptr);
    ASSERT_TRUE (finish());
    ASSERT_GT (presets.size(), 0);

    // Added only now, so that the notifications of the first search are not recorded.
    presets.addListener (this);
    finder.searchFactory();
    ASSERT_TRUE (finish());
    // One notification comes from the emptied list and one from the three factory presets, which
    // arrive together because they fit into one batch.
    EXPECT_EQ (sizesSeen, std::vector<int> ({ 0, 3 }));
    EXPECT_EQ (found(), factoryRows);
}

// The first search is still waiting for the message thread when the second
// one cancels it: its hand-off gives up, and nothing of it reaches the list.
TEST_F (PresetSearchTest, ConcurrencyASearchCancelledMidwayLeavesNothingBehind)
{
    for (int round = 0; round < 20; ++round)
    {
        finder.search (presetfinder::FindPresets::MatchMode::matchAll, {}, currentBank);
        // Follows at once, without finish() in between, so the first search is cancelled wherever
        // it happens to be. That point differs from run to run, hence the twenty rounds.
        finder.searchFactory();
        ASSERT_TRUE (finish());
        EXPECT_EQ (found(), factoryRows) << round;
    }

    // Left running on purpose: the fixture is torn down next, and finder has to cope with being
    // destroyed during a search.
    finder.search (presetfinder::FindPresets::MatchMode::matchAll, {}, currentBank);
}

TEST_F (PresetSearchTest, ConcurrencyLoopsOfLinksListEveryPresetOnce)
{
    finder.search (presetfinder::FindPresets::MatchMode::matchAll, {}, nullptr);
    ASSERT_TRUE (finish());
    const auto withoutLinks = foundUrls();

    const auto folder = library.presetsFolder().getFullPathName().toStdString();
    // All three links lead back to the presets folder: loop by way of its parent, b directly and a
    // through b. A walk that simply followed them would list the same files again under ever
    // longer paths.
    std::filesystem::create_directory_symlink ("..", folder + "/Leads/loop");
    std::filesystem::create_directory_symlink ("b", folder + "/a");
    std::filesystem::create_directory_symlink (".", folder + "/b");

    finder.search (presetfinder::FindPresets::MatchMode::matchAll, {}, nullptr);
    ASSERT_TRUE (finish());
    EXPECT_EQ (foundUrls(), withoutLinks);
}

// A FIFO under a preset's name would block the search thread in open(), deaf
// to its stop request; a link to /dev/zero would fill memory.
TEST_F (PresetSearchTest, ConcurrencyFilesThatAreNotRegularArePassedOver)
{
    finder.search (presetfinder::FindPresets::MatchMode::matchAll, {}, nullptr);
    ASSERT_TRUE (finish());
    const auto regularOnly = foundUrls();

    const auto folder = library.presetsFolder().getFullPathName().toStdString();
    // The names end in extensions that the search reads, so the kind of file is what has to keep
    // them out.
    ASSERT_EQ (::mkfifo ((folder + "/fifo.xml").c_str(), 0600), 0);
    ASSERT_EQ (::mkfifo ((folder + "/fifo.fxp").c_str(), 0600), 0);
    std::filesystem::create_symlink ("/dev/zero", folder + "/zero.xml");
    std::filesystem::create_symlink ("/dev/zero", folder + "/zero.fxb");

    finder.search (presetfinder::FindPresets::MatchMode::matchAll, {}, nullptr);
    ASSERT_TRUE (finish());
    EXPECT_EQ (foundUrls(), regularOnly);
}

// A name with a control character can be listed, but no address, drag text
// or trash record carries it back to the file; a name that is not UTF-8
// cannot even become a string safely. Such entries are left out, and the
// log says which.
TEST_F (PresetSearchTest, NamesTheLibraryCannotCarryAreLeftOutAndLogged)
{
    finder.search (presetfinder::FindPresets::MatchMode::matchAll, {}, nullptr);
    ASSERT_TRUE (finish());
    const auto plainOnly = foundUrls();

    // The log's instance is dropped here and again once its text has been loaded, so the check
    // works on one made after this point and leaves none behind.
    logging::LogFile::deleteInstance();
    const auto folder = library.presetsFolder().getFullPathName().toStdString();
    // JUCE's own deleteRecursively, which empties the temporary home, would
    // make strings of these names.
    struct RemovedWithoutJuce
    {
        // Runs when the test's body ends, also after a failed ASSERT, and so before the fixture
        // deletes its temporary home. The overload with an error code reports a failure without
        // throwing, which a destructor must not do.
        ~RemovedWithoutJuce()
        {
            std::error_code ignored;
            std::filesystem::remove_all (path, ignored);
        }
        const std::string path;
    } removal { folder };
    // Kept apart from the literal it is joined to, because a b straight after \x80 would be read
    // as another hex digit.
    const std::string padding (40, 'b');
    // Names as bytes: a longer spelling of a character, and a lone byte.
    const std::string oddNames[] = { "Echo\nTape.xml",       "Tab\tbed.xml",
                                     "Rub\x7fout.xml",       "Next\xc2\x85Line.xml",
                                     "Dub\nTape/Inside.xml", "Loud\r.fxb",
                                     "Bell\a.fxp",           "Long\xc0\x80" + padding + ".xml",
                                     "Lone\xff/Inside.xml",  "Lone\xff.fxp" };
    for (const auto& name : oddNames)
    {
        const std::filesystem::path path (folder + "/" + name);
        std::filesystem::create_directories (path.parent_path());
        // The .xml files hold a valid program, so nothing but the name can keep them out. The
        // temporary stream closes at the end of the statement, which puts the content on disk
        // before the search.
        std::ofstream (path) << (path.extension() == ".xml" ? TestLibrary::program ("Odd") : "not read");
        // Stops the test here if the file system does not take such a name as it stands.
        ASSERT_TRUE (std::filesystem::exists (path)) << name;
    }

    finder.search (presetfinder::FindPresets::MatchMode::matchAll, {}, nullptr);
    ASSERT_TRUE (finish());
    EXPECT_EQ (foundUrls(), plainOnly);
    finder.searchFolder ("[User]");
    ASSERT_TRUE (finish());
    EXPECT_EQ (foundUrls().joinIntoString ("|").indexOf ("Odd"), -1);

    auto* const log = logging::LogFile::getInstance();
    ASSERT_NE (log, nullptr);
    const auto logged = log->getFile().loadFileAsString();
    logging::LogFile::deleteInstance();
    // Control characters are shown by code point, so the two bytes c2 85 appear as \x85, while
    // names that are not UTF-8 are shown byte by byte. For a file inside an oddly named folder the
    // line names the folder.
    const std::pair<const char*, juce::String> lines[] = {
        { "holds a control character", "Echo\\x0aTape.xml" },
        { "holds a control character", "Tab\\x09bed.xml" },
        { "holds a control character", "Rub\\x7fout.xml" },
        { "holds a control character", "Next\\x85Line.xml" },
        { "holds a control character", "Dub\\x0aTape" },
        { "holds a control character", "Loud\\x0d.fxb" },
        { "holds a control character", "Bell\\x07.fxp" },
        { "is not UTF-8", "Long\\xc0\\x80" + padding + ".xml" },
        { "is not UTF-8", "Lone\\xff" },
        { "is not UTF-8", "Lone\\xff.fxp" },
    };
    // The line break belongs to the text looked for, so the entry for the folder "Lone\xff" cannot
    // be satisfied by the line for "Lone\xff.fxp".
    for (const auto& [reason, shown] : lines)
        EXPECT_TRUE (logged.contains ("Left out of the library, as its name " + juce::String (reason) + ": "
                                      + juce::String (folder) + "/" + shown + "\r\n"))
            << shown;
}

namespace
{
class BatchSizes : public presetfinder::Callback
{
public:
    void add (const std::vector<PresetDescriptor>& batch) override
    {
        // Keeps just the size of each hand-over, which is all the batch test compares.
        sizes.push_back (static_cast<int> (batch.size()));
    }
    std::vector<int> sizes;
};
}

TEST (PresetSearchBatch, HandsOverTenAtATimeAndTheRestAtTheEnd)
{
    BatchSizes callback;
    {
        // The inner scope ends the batch's life before the last check: 23 presets give two full
        // hand-overs at once, and the destructor passes on the remaining 3. The callback is
        // declared outside because it has to outlive the batch.
        presetfinder::PresetBatch batch (callback);
        for (int i = 0; i < 23; ++i)
            batch.add ({});
        EXPECT_EQ (callback.sizes, std::vector<int> ({ 10, 10 }));
    }
    EXPECT_EQ (callback.sizes, std::vector<int> ({ 10, 10, 3 }));
}
