#include "tests/framework/core/TemporaryHome.h"

#include "framework/core/platform/FileSetAside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{
class FileSetAsideTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (folder.createDirectory().wasOk()); }

    TemporaryHome home;
    const juce::File folder = home.folder.getChildFile ("prefs");
    const juce::File path = folder.getChildFile ("Echolith.xml");
};

// Sets aside the file the path leads to now, as one that read it would.
juce::File setAsideWhatIsThere (const juce::File& file)
{
    const auto identity = filesystem::identifyFile (file.getFullPathName().toRawUTF8());
    if (! identity)
        return {};
    const auto aside = setFileAside (file, *identity);
    return aside.outcome == FileAside::Outcome::setAside ? aside.where : juce::File();
}

// Every file the folder holds whose name starts with the original's, with
// its content.
std::multiset<juce::String> contentsBeside (const juce::File& folder)
{
    std::multiset<juce::String> contents;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "Echolith.xml*"))
        contents.insert (entry.getFile().loadFileAsString());
    return contents;
}
} // namespace

TEST_F (FileSetAsideTest, EachFileTakesTheFirstFreeNameAndNoneIsReplaced)
{
    // A name taken by something else, here a folder, is passed over and kept.
    ASSERT_TRUE (folder.getChildFile ("Echolith.xml.invalid-3").createDirectory().wasOk());

    const char* const expected[] = { "Echolith.xml.invalid", "Echolith.xml.invalid-2", "Echolith.xml.invalid-4" };
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE (path.replaceWithText ("bad " + juce::String (i)));
        const auto aside = setAsideWhatIsThere (path);
        EXPECT_EQ (aside, folder.getChildFile (expected[i]));
        EXPECT_FALSE (path.exists());
    }

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (folder.getChildFile (expected[i]).loadFileAsString(), "bad " + juce::String (i));
    EXPECT_TRUE (folder.getChildFile ("Echolith.xml.invalid-3").isDirectory());
}

TEST_F (FileSetAsideTest, AFileThatCannotBeMovedStaysWhereItIs)
{
    // With ".invalid" added, the name is longer than a folder entry can be.
    const auto longName = folder.getChildFile (juce::String::repeatedString ("a", 250));
    ASSERT_TRUE (longName.appendText ("kept"));
    const auto identity = filesystem::identifyFile (longName.getFullPathName().toRawUTF8());
    ASSERT_TRUE (identity.has_value());
    EXPECT_EQ (setFileAside (longName, *identity).outcome, FileAside::Outcome::failed);
    EXPECT_EQ (longName.loadFileAsString(), "kept");
}

// Another instance read the same bad file, set it aside and saved its own
// in its place: the path now leads to a file nobody found bad, which stays,
// and the caller reads it instead. Where the path leads nowhere any more,
// there is nothing to move either.
TEST_F (FileSetAsideTest, OnlyTheFileThatWasReadIsSetAside)
{
    ASSERT_TRUE (path.replaceWithText ("bad"));
    const auto read = filesystem::identifyFile (path.getFullPathName().toRawUTF8());
    ASSERT_TRUE (read.has_value());

    const auto staged = folder.getChildFile ("staged");
    ASSERT_TRUE (staged.replaceWithText ("good"));
    ASSERT_TRUE (path.moveFileTo (folder.getChildFile ("Echolith.xml.invalid")));
    ASSERT_TRUE (staged.moveFileTo (path));

    EXPECT_EQ (setFileAside (path, *read).outcome, FileAside::Outcome::elsewhere);
    EXPECT_EQ (path.loadFileAsString(), "good");
    EXPECT_FALSE (folder.getChildFile ("Echolith.xml.invalid-2").exists());

    ASSERT_TRUE (path.deleteFile());
    EXPECT_EQ (setFileAside (path, *read).outcome, FileAside::Outcome::elsewhere);
}

// The program and the plug-in share the file: while one instance sets a bad
// file aside, another may put the next one in its place and set that aside
// too. A look for a free name followed by a move let both take the same
// name, and the second move destroyed the first file.
TEST_F (FileSetAsideTest, InstancesSettingFilesAsideAtOnceLoseNone)
{
    constexpr int files = 100;
    std::atomic<bool> writing { true };

    std::vector<std::thread> movers;
    for (int i = 0; i < 4; ++i)
        movers.emplace_back (
            [&]
            {
                while (writing || path.exists())
                    if (setAsideWhatIsThere (path) == juce::File())
                        std::this_thread::yield();
            });

    const auto staging = folder.getChildFile ("staging");
    for (int i = 0; i < files; ++i)
    {
        ASSERT_TRUE (staging.replaceWithText ("file " + juce::String (i)));
        // Put in place only where no file is, as an instance saving would
        // find it: each written file is then one to account for.
        while (::link (staging.getFullPathName().toRawUTF8(), path.getFullPathName().toRawUTF8()) != 0)
            std::this_thread::yield();
        ASSERT_TRUE (staging.deleteFile());
    }
    writing = false;
    for (auto& mover : movers)
        mover.join();

    std::multiset<juce::String> expected;
    for (int i = 0; i < files; ++i)
        expected.insert ("file " + juce::String (i));
    EXPECT_EQ (contentsBeside (folder), expected);
}
