/*
 * Moves real files into a trash folder below a temporary home and inspects what lands on disk. A
 * trashed item ends up under files, and a record of its original path under info, so the tests
 * check the two together. The failure cases put ordinary files where folders are needed and then
 * check that the source is untouched and no record is left behind.
 */
#include "framework/editor/DesktopTrash.h"
#include "tests/framework/core/TemporaryHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
class DesktopTrash : public testing::Test
{
protected:
    // Creates the parent folders as needed and replaces any file already at that path.
    juce::File make (const juce::String& relativePath, const juce::String& text = "x")
    {
        const auto file = home.folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    static juce::File files() { return desktoptrash::getTrashFolder().getChildFile ("files"); }
    static juce::File info() { return desktoptrash::getTrashFolder().getChildFile ("info"); }

    // The record keeps the item's full name, extension included: Warm.xml is described by
    // Warm.xml.trashinfo.
    static juce::String record (const juce::String& name)
    {
        return info().getChildFile (name + ".trashinfo").loadFileAsString();
    }

    // Each test gets its own fixture object and so its own home.
    TemporaryHome home;
};
} // namespace

TEST_F (DesktopTrash, AMissingTrashIsMadeForTheOwnerAndTheItemCanBePutBack)
{
    // The name holds a space, a percent sign and a two-byte UTF-8 letter. In the record they
    // become %20, %25 and %C3%BC, while the slashes stay as they are.
    const auto file = make (juce::String::fromUTF8 ("lib/a b%\xc3\xbc.xml"), "content");
    ASSERT_FALSE (desktoptrash::getTrashFolder().exists());
    EXPECT_EQ (desktoptrash::getTrashFolder(), home.folder.getChildFile (".local/share/Trash"));

    ASSERT_TRUE (desktoptrash::moveToTrash (file));

    EXPECT_FALSE (file.exists());
    EXPECT_EQ (files().getChildFile (file.getFileName()).loadFileAsString(), "content");
    struct stat status
    {
    };
    ASSERT_EQ (::stat (desktoptrash::getTrashFolder().getFullPathName().toRawUTF8(), &status), 0);
    // The mask drops the file type bits; 0700 leaves access to the owner alone.
    EXPECT_EQ (status.st_mode & 0777, 0700u);

    const auto lines = juce::StringArray::fromLines (record (file.getFileName()).trim());
    ASSERT_EQ (lines.size(), 3);
    EXPECT_EQ (lines[0], "[Trash Info]");
    EXPECT_EQ (lines[1], "Path=" + home.folder.getFullPathName() + "/lib/a%20b%25%C3%BC.xml");
    EXPECT_TRUE (lines[2].startsWith ("DeletionDate=" + juce::Time::getCurrentTime().formatted ("%Y-")));
    // The time of deletion is not known exactly, so beyond the year only the length of the stamp
    // is compared.
    EXPECT_EQ (lines[2].length(), juce::String ("DeletionDate=2026-12-14T20:40:00").length());
}

TEST_F (DesktopTrash, NameClashesGetANumberBeforeTheExtension)
{
    // Each file contains its own path, which shows later which source ended up under which name.
    const juce::String sources[] = { "one/Warm.xml", "two/Warm.xml", "three/Warm.xml" };
    for (const auto& path : sources)
        ASSERT_TRUE (desktoptrash::moveToTrash (make (path, path)));
    const auto folder = make ("four/Pads/x");
    ASSERT_TRUE (desktoptrash::moveToTrash (folder.getParentDirectory()));

    EXPECT_EQ (files().getChildFile ("Warm.xml").loadFileAsString(), "one/Warm.xml");
    EXPECT_EQ (files().getChildFile ("Warm 2.xml").loadFileAsString(), "two/Warm.xml");
    EXPECT_EQ (files().getChildFile ("Warm 3.xml").loadFileAsString(), "three/Warm.xml");
    EXPECT_TRUE (record ("Warm 3.xml").contains ("/three/Warm.xml"));
    EXPECT_TRUE (files().getChildFile ("Pads/x").existsAsFile());
    // The newline after Pads shows that the recorded path ends at the folder and does not name the
    // file inside it.
    EXPECT_TRUE (record ("Pads").contains ("/four/Pads\n"));
}

TEST_F (DesktopTrash, FailuresLeaveTheItemAndNoRecord)
{
    const auto file = make ("lib/a.xml");
    // A missing source has to fail before the trash folder is created.
    EXPECT_FALSE (desktoptrash::moveToTrash (home.folder.getChildFile ("lib/missing.xml")));
    EXPECT_FALSE (desktoptrash::getTrashFolder().exists());

    make (".local/share/Trash", "a file where the trash must be");
    EXPECT_FALSE (desktoptrash::moveToTrash (file));
    EXPECT_TRUE (file.existsAsFile());

    // The obstacle moves one level down: info is now a usable folder but files is blocked. A
    // record written before the failed move would still be there, so the count must be 0.
    desktoptrash::getTrashFolder().deleteFile();
    info().createDirectory();
    make (".local/share/Trash/files", "a file where the files must be");
    EXPECT_FALSE (desktoptrash::moveToTrash (file));
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (info().getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (DesktopTrash, ALinkGoesItselfNotWhatItPointsTo)
{
    // The target lies outside the link's folder, and its content is read again afterwards to show
    // that the move did not follow the link.
    const auto target = make ("kept.xml", "kept");
    const auto link = home.folder.getChildFile ("lib/link.xml");
    link.getParentDirectory().createDirectory();
    ASSERT_TRUE (target.createSymbolicLink (link, true));

    ASSERT_TRUE (desktoptrash::moveToTrash (link));
    EXPECT_EQ (target.loadFileAsString(), "kept");
    EXPECT_TRUE (files().getChildFile ("link.xml").isSymbolicLink());
}
