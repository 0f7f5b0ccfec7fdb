/*
 * Exercises copyFileReplacing and moveFileReplacing on real files in a temporary folder. A test
 * starts with a source holding "new" and a target holding "old", so the target's text afterwards
 * tells whether the transfer took place. Some tests also list the folder, which reveals a
 * temporary file left behind. A second fixture puts the target on a small disk of its own, where a
 * plain rename cannot reach it and space can run out.
 */
#include "framework/presets/PresetFileTransfer.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/platform/SmallDisk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
class PresetFileTransfer : public ::testing::Test
{
protected:
    PresetFileTransfer()
    {
        source.replaceWithText ("new");
        target.replaceWithText ("old");
    }

    // Lists files but not subfolders, and sorts the names because a directory listing comes in no
    // fixed order.
    juce::StringArray namesIn (const juce::File& folder) const
    {
        juce::StringArray names;
        for (const auto& file :
             folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
            names.add (file.getFileName());
        names.sort (false);
        return names;
    }

    // Must stay declared before source and target, whose initialisers use its folder.
    TemporaryHome home;
    const juce::File source = home.folder.getChildFile ("a.xml");
    const juce::File target = home.folder.getChildFile ("b.xml");
};
} // namespace

TEST_F (PresetFileTransfer, CopyReplacesTheTargetAndKeepsTheSource)
{
    ASSERT_TRUE (filesystem::copyFileReplacing (source, target));
    EXPECT_EQ (target.loadFileAsString(), "new");
    EXPECT_EQ (source.loadFileAsString(), "new");
    EXPECT_EQ (namesIn (home.folder), (juce::StringArray { "a.xml", "b.xml" }));
}

TEST_F (PresetFileTransfer, MoveReplacesTheTargetInOneRename)
{
    ASSERT_TRUE (filesystem::moveFileReplacing (source, target));
    EXPECT_EQ (target.loadFileAsString(), "new");
    EXPECT_FALSE (source.exists());
}

TEST_F (PresetFileTransfer, AFailedTransferKeepsBothFiles)
{
    const auto fifo = home.folder.getChildFile ("pipe.xml");
    // Opening a pipe for reading waits for a writer, so a copy that tried it would hang here
    // instead of failing.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto folder = home.folder.getChildFile ("folder.xml");
    // create() also makes the missing parent folder, and the file inside gives a wrongly replaced
    // folder something to lose.
    folder.getChildFile ("inside").create();

    // A pipe is never read, a folder never replaced, a missing source
    // never deletes the target first.
    EXPECT_FALSE (filesystem::copyFileReplacing (fifo, target));
    EXPECT_FALSE (filesystem::copyFileReplacing (source, folder));
    EXPECT_FALSE (filesystem::moveFileReplacing (source, folder));
    EXPECT_FALSE (filesystem::copyFileReplacing (home.folder.getChildFile ("gone.xml"), target));
    EXPECT_FALSE (filesystem::moveFileReplacing (home.folder.getChildFile ("gone.xml"), target));

    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_EQ (source.loadFileAsString(), "new");
    EXPECT_TRUE (folder.getChildFile ("inside").existsAsFile());
    // The pipe counts as a file here and folder.xml does not, so a fourth name would be a leftover
    // of one of the five failed calls.
    EXPECT_EQ (namesIn (home.folder), (juce::StringArray { "a.xml", "b.xml", "pipe.xml" }));
}

namespace
{
// The target on a small file system of its own.
class PresetFileTransferToOtherDisk : public PresetFileTransfer
{
protected:
    // The skip belongs in SetUp, since skipping there also keeps the test body from running.
    void SetUp() override
    {
        if (! disk.mounted())
            GTEST_SKIP() << "mounting a small disk needs root";
        onDisk.replaceWithText ("old");
    }

    // Built on the inherited home, which exists by then, and declared before onDisk, which takes
    // its path from it.
    SmallDisk disk { home.folder };
    const juce::File onDisk = disk.folder.getChildFile ("b.xml");
};
} // namespace

TEST_F (PresetFileTransferToOtherDisk, ACopyIntoAFullDiskKeepsTheOldFile)
{
    // The text needs 65536 bytes while 4096 are asked to stay free, so the write breaks off for
    // lack of room.
    source.replaceWithText (juce::String::repeatedString ("x", 64 * 1024));
    disk.leaveFree (4096);

    EXPECT_FALSE (filesystem::copyFileReplacing (source, onDisk));
    EXPECT_FALSE (filesystem::moveFileReplacing (source, onDisk));
    EXPECT_EQ (onDisk.loadFileAsString(), "old");
    EXPECT_TRUE (source.existsAsFile());
    // A partly written temporary file would show up here as a second name.
    EXPECT_EQ (disk.fileNames(), juce::StringArray ("b.xml"));
}

TEST_F (PresetFileTransferToOtherDisk, AMoveCopiesThenDeletes)
{
    // A rename cannot cross file systems, so the move has to write the new file first and remove
    // the source afterwards.
    ASSERT_TRUE (filesystem::moveFileReplacing (source, onDisk));
    EXPECT_EQ (onDisk.loadFileAsString(), "new");
    EXPECT_FALSE (source.exists());
}

TEST_F (PresetFileTransfer, AMoveOrCopyOntoTheFileItsLinkLeadsToChangesNothing)
{
    const auto link = home.folder.getChildFile ("link.xml");
    ASSERT_TRUE (target.createSymbolicLink (link, true));
    const auto hardLink = home.folder.getChildFile ("hard.xml");
    // A hard link is a second name of the same file, so comparing paths cannot reveal it. POSIX
    // rename reports success for such a pair and does nothing, so the false expected below cannot
    // come from rename alone.
    ASSERT_EQ (::link (target.getFullPathName().toRawUTF8(), hardLink.getFullPathName().toRawUTF8()), 0);

    for (const auto& other : { link, hardLink })
    {
        SCOPED_TRACE (other.getFileName());
        EXPECT_TRUE (filesystem::isSameFile (other, target));
        EXPECT_FALSE (filesystem::moveFileReplacing (other, target));
        EXPECT_FALSE (filesystem::copyFileReplacing (other, target));
        // Renaming the symbolic link over its target would leave a link that points to itself.
        EXPECT_FALSE (target.isSymbolicLink());
        EXPECT_EQ (target.loadFileAsString(), "old");
    }
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (hardLink.loadFileAsString(), "old");
    EXPECT_FALSE (filesystem::isSameFile (source, target));
}

TEST_F (PresetFileTransfer, ATargetNameAtTheFileNameLimitIsWritten)
{
    // The temporary file beside it must not carry the target's name too.
    const auto longTarget = home.folder.getChildFile (juce::String::repeatedString ("b", 251) + ".xml");
    // 251 letters and ".xml" make 255, the usual Linux limit for one name. This first copy creates
    // the file, the second one replaces it.
    ASSERT_TRUE (filesystem::copyFileReplacing (source, longTarget));
    EXPECT_EQ (longTarget.loadFileAsString(), "new");
    ASSERT_TRUE (filesystem::copyFileReplacing (target, longTarget));
    EXPECT_EQ (longTarget.loadFileAsString(), "old");
    EXPECT_EQ (namesIn (home.folder), (juce::StringArray { "a.xml", "b.xml", longTarget.getFileName() }));
}
