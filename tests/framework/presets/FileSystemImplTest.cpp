/*
 * Checks how folder kinds and library addresses become paths on disk. A test first prepares the
 * environment or the existing folders inside a temporary home and then builds the file system
 * object. Its getDataFolder chooses a base folder and creates it, and the address functions place
 * the rest of an address below that folder. Whatever cannot be placed gives an empty path.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "framework/presets/FileSystemImpl.h"

#include <gtest/gtest.h>

using filesystem::FileSystemImpl;

namespace
{
class FileSystemImplTest : public ::testing::Test
{
protected:
    juce::File home (const juce::String& relative) const { return temporaryHome.folder.getChildFile (relative); }

    TemporaryHome temporaryHome;
};
}

TEST_F (FileSystemImplTest, DefaultsToTheXdgDataFolderAndCreatesIt)
{
    // Removes the variable, so that the standard place below the home folder is used. The path
    // comes back with its tilde, though the folder is made in the real place.
    unsetenv ("XDG_DATA_HOME");
    const FileSystemImpl fileSystem ({});

    EXPECT_EQ (fileSystem.getDataFolder ("Presets"), "~/.local/share/Brinmoor/Echolith/Presets");
    EXPECT_TRUE (home (".local/share/Brinmoor/Echolith/Presets").isDirectory());
}

TEST_F (FileSystemImplTest, AnAbsoluteXdgDataHomeIsUsedAsItIs)
{
    const auto data = home ("x");
    setenv ("XDG_DATA_HOME", data.getFullPathName().toRawUTF8(), 1);
    const FileSystemImpl fileSystem ({});

    EXPECT_EQ (fileSystem.getDataFolder ("Partsets"), data.getFullPathName() + "/Brinmoor/Echolith/Partsets");
    EXPECT_TRUE (data.getChildFile ("Brinmoor/Echolith/Partsets").isDirectory());
}

TEST_F (FileSystemImplTest, ARelativeXdgDataHomeIsTakenFromTheHomeFolder)
{
    // A relative value is not ignored but placed below the home folder, and the result again
    // starts with a tilde.
    setenv ("XDG_DATA_HOME", "rel", 1);
    const FileSystemImpl fileSystem ({});

    EXPECT_EQ (fileSystem.getDataFolder ("Partsets"), "~/rel/Brinmoor/Echolith/Partsets");
    EXPECT_TRUE (home ("rel/Brinmoor/Echolith/Partsets").isDirectory());
}

TEST_F (FileSystemImplTest, TheOldDotFolderIsKeptPerKind)
{
    // Only Presets has an old folder. The choice is made for each kind by itself, so Partsets goes
    // to the data folder.
    ASSERT_TRUE (home (".Brinmoor/Echolith/Presets").createDirectory().wasOk());
    const FileSystemImpl fileSystem ({});

    EXPECT_EQ (fileSystem.getDataFolder ("Presets"), "~/.Brinmoor/Echolith/Presets");
    EXPECT_EQ (fileSystem.getDataFolder ("Partsets"),
               home (".local/share").getFullPathName() + "/Brinmoor/Echolith/Partsets");
}

TEST_F (FileSystemImplTest, TheLibraryRootWinsOverEveryOtherFolder)
{
    ASSERT_TRUE (home (".Brinmoor/Echolith/Presets").createDirectory().wasOk());
    // The old folder exists and would be chosen without a root, as the test before shows. A given
    // root gets only the application's folder added, without the level above it that the other
    // places have.
    const auto root = home ("data/lib").getFullPathName();
    const FileSystemImpl fileSystem (root);

    EXPECT_EQ (fileSystem.getDataFolder ("Presets"), root + "/Echolith/Presets");
    EXPECT_TRUE (home ("data/lib/Echolith/Presets").isDirectory());
}

TEST_F (FileSystemImplTest, AFolderThatCannotBeCreatedGivesNothing)
{
    ASSERT_TRUE (home ("blocked").replaceWithText ("a file, not a folder"));
    const FileSystemImpl fileSystem (home ("blocked").getFullPathName());

    EXPECT_EQ (fileSystem.getDataFolder ("Presets"), "");
    // Without a base folder the rest of this address alone would read "/etc/passwd", a path from
    // the root of the disk.
    EXPECT_EQ (fileSystem.resolveUrl ("[User]/etc/passwd"), "");
    EXPECT_EQ (fileSystem.getPresetFilePath ("[User]/a.xml"), "");
}

TEST_F (FileSystemImplTest, ResolvesFileAddressesUnderTheirFolder)
{
    const FileSystemImpl fileSystem ({});
    const auto presets = fileSystem.getDataFolder ("Presets");
    const auto partsets = fileSystem.getDataFolder ("Partsets");

    // The four user prefixes share the Presets folder and [Part] has its own. A trailing number
    // stays in the path, so "[UsBk]/b.xml/4" ends in "/b.xml/4". Prefixes match with case, and
    // those without files give nothing.
    const std::pair<const char*, juce::String> cases[] = {
        { "[User]/a.xml", presets + "/a.xml" },
        { "[User]", presets },
        { "[UsBk]/b.xml/4", presets + "/b.xml/4" },
        { "[UsFp]/Sub/p.fxp", presets + "/Sub/p.fxp" },
        { "[UsFb]/f.fxb/0", presets + "/f.fxb/0" },
        { "[Part]/Amp/a.xml", partsets + "/Amp/a.xml" },
        { "[Fact]/3", "" },
        { "[BkCk]/1", "" },
        { "[Host]", "" },
        { "[user]/a.xml", "" },
    };

    for (const auto& [address, path] : cases)
        EXPECT_EQ (fileSystem.resolveUrl (address), path) << address;
}

TEST_F (FileSystemImplTest, AddressesThatWouldLeaveTheLibraryResolveToNothing)
{
    const FileSystemImpl fileSystem ({});

    // Dot steps are refused even where the path would stay inside, as in "[UsFb]/a/../b". A prefix
    // must be followed by a slash or the end: "[User]2/a.xml" would otherwise name a folder
    // Presets2 beside the library.
    for (const char* address :
         { "[User]/../../.bashrc", "[User]/Leads/../../x.xml", "[UsBk]/../b.xml/1", "[UsFp]/./a.fxp", "[UsFb]/a/../b",
           "[Part]/../Presets/a.xml", "[User]..", "[User]2/a.xml", "[Part]s/a.xml", "[User]~/a.xml" })
    {
        EXPECT_EQ (fileSystem.resolveUrl (address), "") << address;
        // The ending is added so that a missing ".xml" cannot be the reason for the refusal.
        EXPECT_EQ (fileSystem.getPresetFilePath (juce::String (address) + ".xml"), "") << address;
    }
}

TEST_F (FileSystemImplTest, KindsThatWouldLeaveTheLibraryGiveNoFolder)
{
    const FileSystemImpl fileSystem ({});

    for (const char* kind : { "", "/etc", "Partsets/..", "Partsets/../../../../x", "." })
        EXPECT_EQ (fileSystem.getDataFolder (kind), "") << kind;

    EXPECT_FALSE (home (".local/share/x").exists());
    // A slash alone is no reason to refuse: a plain subfolder of a kind is accepted.
    EXPECT_NE (fileSystem.getDataFolder ("Partsets/Amp"), "");
}

TEST_F (FileSystemImplTest, PresetFilePathIsTheFolderBesideAnXmlFile)
{
    const FileSystemImpl fileSystem ({});
    const auto presets = fileSystem.getDataFolder ("Presets");

    // The ending is recognised in capitals too and taken off, so "Bank.XML" gives the folder
    // "Bank" next to it. The function returns just the path; no such folder exists here.
    EXPECT_EQ (fileSystem.getPresetFilePath ("[User]/x/Bank.XML"), presets + "/x/Bank");
    EXPECT_EQ (fileSystem.getPresetFilePath ("[User]/x/a.fxp"), "");
    EXPECT_EQ (fileSystem.getPresetFilePath ("[Fact]/a.xml"), "");
}

TEST_F (FileSystemImplTest, DirectoryExists)
{
    const FileSystemImpl fileSystem ({});
    ASSERT_TRUE (home ("file").replaceWithText ("x"));

    EXPECT_TRUE (fileSystem.directoryExists (temporaryHome.folder.getFullPathName()));
    // A tilde counts as the home folder, which matters because getDataFolder can return paths that
    // start with one.
    EXPECT_TRUE (fileSystem.directoryExists ("~"));
    EXPECT_FALSE (fileSystem.directoryExists (home ("file").getFullPathName()));
    EXPECT_FALSE (fileSystem.directoryExists (home ("missing").getFullPathName()));
}
