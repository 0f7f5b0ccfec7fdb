/*
 * Runs desktoptrash::moveToTrash on real files and inspects what ends up in the trash's "files"
 * and "info" folders. The fixture deletes the trash before and after each test, so a test starts
 * with none and sees just its own entries. Files to be moved come from a separate source folder
 * with a random name. The tests cover the recorded path, name clashes, failures, links and names
 * that need special care.
 */
#include "framework/core/platform/DesktopTrash.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
class DesktopTrashTest : public testing::Test
{
protected:
    DesktopTrashTest()
    {
        trash.deleteRecursively();
        trash.deleteFile();
        source.createDirectory();
    }
    ~DesktopTrashTest() override
    {
        trash.deleteRecursively();
        trash.deleteFile();
        source.deleteRecursively();
    }

    juce::File makeFile (const juce::String& name, const juce::String& text = "x")
    {
        const auto file = source.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    static int modeOf (const juce::File& folder)
    {
        // Zeroed so that a failed stat yields mode 0, which cannot pass for 0700.
        struct stat info
        {
        };
        ::stat (folder.getFullPathName().toRawUTF8(), &info);
        // The mask drops the file type bits: a folder's 040700 becomes 0700.
        return static_cast<int> (info.st_mode & 0777);
    }

    const juce::File trash = desktoptrash::getTrashFolder();
    const juce::File source = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("echolith-trash-" + juce::Uuid().toString());
};

TEST_F (DesktopTrashTest, MakesAMissingTrashForTheUserAloneAndRecordsWhereTheFileCameFrom)
{
    // The space, the ampersand and the percent sign must stay as they are in the trashed file's
    // name but be escaped in the recorded path.
    const auto file = makeFile ("Tape & Echo%.xml", "kept");
    ASSERT_TRUE (desktoptrash::moveToTrash (file));

    EXPECT_FALSE (file.exists());
    EXPECT_EQ (trash.getChildFile ("files/Tape & Echo%.xml").loadFileAsString(), "kept");
    // The constructor removed the trash, so these modes are the ones the folders got when the move
    // made them.
    for (const auto* folder : { "", "files", "info" })
        EXPECT_EQ (modeOf (trash.getChildFile (folder)), 0700) << folder;

    juce::StringArray lines;
    lines.addLines (trash.getChildFile ("info/Tape & Echo%.xml.trashinfo").loadFileAsString());
    lines.removeEmptyStrings();
    ASSERT_EQ (lines.size(), 3);
    EXPECT_EQ (lines[0], "[Trash Info]");
    // The percent sign itself becomes %25, or a reader decoding the path would take it for the
    // start of an escape. The source folder is compared unescaped, which holds while the temporary
    // folder's path needs no escaping.
    EXPECT_EQ (lines[1], "Path=" + source.getFullPathName() + "/Tape%20%26%20Echo%25.xml");
    EXPECT_TRUE (lines[2].startsWith ("DeletionDate=")) << lines[2];
    // The time of the move varies, so only the length is compared: 13 characters for the key and
    // its equals sign plus 19 for the time make 32.
    EXPECT_EQ (lines[2].length(), juce::String ("DeletionDate=2026-12-14T20:00:00").length());
}

TEST_F (DesktopTrashTest, ANameTakenInTheTrashGetsANumber)
{
    // The source name is free again after each move, so the same name is used three times, with
    // the contents 0, 1 and 2 to tell the files apart.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE (desktoptrash::moveToTrash (makeFile ("Slap.xml", juce::String (i))));

    const char* expected[] = { "Slap.xml", "Slap 2.xml", "Slap 3.xml" };
    for (int i = 0; i < 3; ++i)
    {
        // Matching contents prove that no later file replaced an earlier one. The number starts at
        // 2 and goes before the extension.
        EXPECT_EQ (trash.getChildFile ("files").getChildFile (expected[i]).loadFileAsString(), juce::String (i));
        // The info file follows the numbered name, as in "Slap 2.xml.trashinfo", which keeps it
        // paired with its file.
        EXPECT_TRUE (
            trash.getChildFile ("info").getChildFile (juce::String (expected[i]) + ".trashinfo").existsAsFile());
    }
}

TEST_F (DesktopTrashTest, AFailureLeavesTheFileWhereItWas)
{
    // The trash is a regular file: nothing can go into it.
    trash.getParentDirectory().createDirectory();
    trash.replaceWithText ("not a folder");
    const auto file = makeFile ("Stays.xml");
    EXPECT_FALSE (desktoptrash::moveToTrash (file));
    EXPECT_TRUE (file.existsAsFile());

    EXPECT_FALSE (desktoptrash::moveToTrash (source.getChildFile ("missing.xml")));
}
}

TEST_F (DesktopTrashTest, ALinkGoesItselfNotWhatItPointsTo)
{
    const auto target = makeFile ("kept.xml", "kept");
    const auto link = source.getChildFile ("link.xml");
    ASSERT_TRUE (target.createSymbolicLink (link, true));

    ASSERT_TRUE (desktoptrash::moveToTrash (link));
    EXPECT_EQ (target.loadFileAsString(), "kept");
    // Had the move followed the link, a regular file would be here and the target would be gone
    // from the source folder.
    EXPECT_TRUE (trash.getChildFile ("files/link.xml").isSymbolicLink());
}

TEST_F (DesktopTrashTest, ANameStartingWithATildeGoesToTheTrashNotTheWorkingFolder)
{
    // Made without getChildFile, which would read "~x.xml" as a home folder.
    const juce::File file (source.getFullPathName() + "/~x.xml");
    ASSERT_TRUE (file.replaceWithText ("kept"));

    ASSERT_TRUE (desktoptrash::moveToTrash (file));
    EXPECT_FALSE (file.exists());
    // The trash paths are joined by hand for the same reason as the source path above.
    EXPECT_EQ (juce::File (trash.getFullPathName() + "/files/~x.xml").loadFileAsString(), "kept");
    EXPECT_TRUE (juce::File (trash.getFullPathName() + "/info/~x.xml.trashinfo").existsAsFile());
    const auto workingFolder = juce::File::getCurrentWorkingDirectory().getFullPathName();
    EXPECT_FALSE (juce::File (workingFolder + "/~x.xml").exists());
    EXPECT_FALSE (juce::File (workingFolder + "/~x.xml.trashinfo").exists());
}

TEST_F (DesktopTrashTest, NamesUpToTheFileNameLimitGoToTheTrashUnderAShorterName)
{
    // 255 bytes: the longest name a preset may have. Its info file's name
    // would not fit, so it goes in shortened; the info file keeps the path.
    const auto name = juce::String::repeatedString ("a", 251) + ".xml";
    // The second round moves the same long name again: the shortened names must also differ from
    // each other.
    for (int i = 0; i < 2; ++i)
    {
        // Written in place: JUCE's replaceWithText needs a longer temporary name.
        const auto file = source.getChildFile (name);
        ASSERT_TRUE (file.appendText (juce::String (i)));
        ASSERT_TRUE (desktoptrash::moveToTrash (file)) << i;
    }

    const auto trashed = trash.getChildFile ("files").findChildFiles (juce::File::findFiles, false);
    ASSERT_EQ (trashed.size(), 2);
    for (const auto& file : trashed)
    {
        SCOPED_TRACE (file.getFileName());
        EXPECT_TRUE (file.getFileName().endsWith (".xml"));
        const auto info = trash.getChildFile ("info").getChildFile (file.getFileName() + ".trashinfo");
        EXPECT_LE (info.getFileName().getNumBytesAsUTF8(), 255u);
        // The newline in the expected text shows that the recorded path ends with the full name,
        // not a shortened one.
        EXPECT_TRUE (info.loadFileAsString().contains ("Path=" + source.getFullPathName() + "/" + name + "\n"));
    }
}
