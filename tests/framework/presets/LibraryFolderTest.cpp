/*
 * Tests LibraryFolder on real folders and symbolic links in a temporary home. Its three questions
 * differ in how they treat links: resolve gives the path behind them or an empty File, holds
 * judges the folder an item sits in, and contains follows the item itself and accepts the data
 * folder only on request. Two fixtures each build a small tree with links that stay inside and
 * links that lead out, and the tests then ask about paths in it.
 */
#include "framework/presets/FileSystemImpl.h"
#include "framework/presets/LibraryFolder.h"
#include "tests/framework/core/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
class LibraryFolderTest : public ::testing::Test
{
protected:
    // Pads/Warm.xml is an ordinary file. Linked and Pads/Out.xml lead out of the library, one as a
    // folder and one as a file, while Soft leads to Pads and so stays inside.
    LibraryFolderTest()
    {
        presets.getChildFile ("Pads").createDirectory();
        presets.getChildFile ("Pads/Warm.xml").replaceWithText ("<Program/>");
        outside.getChildFile ("x.xml").replaceWithText ("keep");
        // Links, each made by the file it leads to.
        outside.createSymbolicLink (presets.getChildFile ("Linked"), true);
        outside.getChildFile ("x.xml").createSymbolicLink (presets.getChildFile ("Pads/Out.xml"), true);
        presets.getChildFile ("Pads").createSymbolicLink (presets.getChildFile ("Soft"), true);
    }

    // Members are set up in this order, before the constructor body runs: the file system needs
    // the home folder, and presets needs the file system.
    TemporaryHome home;
    filesystem::FileSystemImpl fileSystem { home.folder.getChildFile ("library").getFullPathName() };
    const juce::File presets { fileSystem.getDataFolder ("Presets") };
    const juce::File outside { home.folder.getChildFile ("outside") };
};
} // namespace

TEST_F (LibraryFolderTest, ResolvesOnlyWhatReallyLiesInside)
{
    const filesystem::LibraryFolder library (fileSystem, "Presets");
    ASSERT_TRUE (library.exists());
    const auto inside = [&library] (const juce::File& file) { return library.resolve (file.getFullPathName()); };

    EXPECT_EQ (inside (presets), presets);
    EXPECT_EQ (inside (presets.getChildFile ("Pads/Warm.xml")), presets.getChildFile ("Pads/Warm.xml"));
    // The answer is the place the link leads to, not the link's own path.
    EXPECT_EQ (inside (presets.getChildFile ("Soft")), presets.getChildFile ("Pads"));
    EXPECT_EQ (inside (presets.getChildFile ("Linked")), juce::File());
    // A link in the middle of a path counts just like one at its end.
    EXPECT_EQ (inside (presets.getChildFile ("Linked/x.xml")), juce::File());
    EXPECT_EQ (inside (presets.getChildFile ("Pads/Out.xml")), juce::File());
    EXPECT_EQ (inside (presets.getParentDirectory()), juce::File());
    EXPECT_EQ (inside (presets.getChildFile ("Gone.xml")), juce::File());
    // The path leads to a sibling whose name begins with the folder's own, so comparing the start
    // of the text would not be enough.
    EXPECT_EQ (library.resolve (presets.getFullPathName() + "/../Presets2"), juce::File());
    EXPECT_EQ (library.resolve ({}), juce::File());
}

TEST_F (LibraryFolderTest, HoldsLooksAtTheFolderAndNotThroughTheItem)
{
    const filesystem::LibraryFolder library (fileSystem, "Presets");
    // holds also accepts a file that does not exist, so without this check the next line would
    // pass even if the link had never been made.
    ASSERT_TRUE (presets.getChildFile ("Pads/Out.xml").isSymbolicLink());
    // Pads lies inside, so the link in it is held, though resolve refuses the same path because of
    // where it leads.
    EXPECT_TRUE (library.holds (presets.getChildFile ("Pads/Out.xml")));
    EXPECT_TRUE (library.holds (presets.getChildFile ("Pads/New.xml")));
    // Here the folder of the item is itself a link that leads out.
    EXPECT_FALSE (library.holds (presets.getChildFile ("Linked/x.xml")));
    EXPECT_FALSE (library.holds (presets));
    EXPECT_FALSE (library.holds (juce::File()));
}

TEST_F (LibraryFolderTest, AFolderThatCannotBeMadeHoldsNothing)
{
    presets.deleteRecursively();
    // A regular file now has the folder's name, so the data folder cannot be created again.
    presets.replaceWithText ("in the way");
    const filesystem::LibraryFolder library (fileSystem, "Presets");

    EXPECT_FALSE (library.exists());
    EXPECT_EQ (library.resolve ("/"), juce::File());
    EXPECT_FALSE (library.holds (juce::File ("/x.xml")));
}

namespace
{
// Here Pads/Soft is a real folder, Alias is a link to Pads inside the library, and Away is a link
// that leads out of it.
class LibraryFolderContainsTest : public ::testing::Test
{
protected:
    LibraryFolderContainsTest()
    {
        presets.getChildFile ("Pads/Soft").createDirectory();
        outside.createDirectory();
        outside.createSymbolicLink (presets.getChildFile ("Away"), true);
        presets.getChildFile ("Pads").createSymbolicLink (presets.getChildFile ("Alias"), true);
    }

    bool inside (const juce::File& item, bool mayBeTheFolder = false) const
    {
        // The LibraryFolder is built anew for each question, after any moving or linking the test
        // has done.
        return filesystem::LibraryFolder (fileSystem, "Presets").contains (item, mayBeTheFolder);
    }

    TemporaryHome home;
    const juce::File root { home.folder.getChildFile ("library") };
    const filesystem::FileSystemImpl fileSystem { root.getFullPathName() };
    const juce::File presets { fileSystem.getDataFolder ("Presets") };
    const juce::File outside { home.folder.getChildFile ("elsewhere") };
};
} // namespace

TEST_F (LibraryFolderContainsTest, OnlyWhatLiesBelowTheDataFolderAfterFollowingLinks)
{
    struct Case
    {
        juce::String path;
        bool expected;
    };
    // Alias/Soft passes through a link but ends inside, so it counts. "Pads/../.." ends above the
    // data folder, and a missing item is refused, unlike in holds.
    const Case cases[] = {
        { presets.getChildFile ("Pads").getFullPathName(), true },
        { presets.getChildFile ("Pads/Soft").getFullPathName(), true },
        { presets.getChildFile ("Alias/Soft").getFullPathName(), true },
        { presets.getFullPathName(), false },
        { presets.getFullPathName() + "/Pads/../..", false },
        { presets.getFullPathName() + "/../Partsets", false },
        { presets.getChildFile ("Away").getFullPathName(), false },
        { presets.getChildFile ("Missing").getFullPathName(), false },
        { "/etc", false },
        { "/", false },
        { {}, false },
    };
    // createFileWithoutCheckingPath keeps the text as it is, so ".." reaches contains instead of
    // being folded away by juce::File.
    for (const auto& c : cases)
        EXPECT_EQ (inside (juce::File::createFileWithoutCheckingPath (c.path)), c.expected) << c.path;
}

TEST_F (LibraryFolderContainsTest, TheFolderItselfOnlyWhenAllowed)
{
    EXPECT_TRUE (inside (presets, true));
    // The flag lets in the folder itself but nothing above it.
    EXPECT_FALSE (inside (presets.getParentDirectory(), true));
}

TEST_F (LibraryFolderContainsTest, ALinkedDataFolderHoldsWhatLiesBelowItsTarget)
{
    const juce::File moved (home.folder.getChildFile ("disk/Presets"));
    // The folder "disk" must exist before the move, and the move must free the old path before the
    // link can take it.
    ASSERT_TRUE (moved.getParentDirectory().createDirectory());
    ASSERT_TRUE (presets.moveFileTo (moved));
    ASSERT_TRUE (moved.createSymbolicLink (presets, true));

    // Both paths end at disk/Presets/Pads, one through the link and one directly.
    EXPECT_TRUE (inside (presets.getChildFile ("Pads")));
    EXPECT_TRUE (inside (moved.getChildFile ("Pads")));
    EXPECT_TRUE (inside (presets, true));
}

TEST_F (LibraryFolderContainsTest, NothingIsInsideADataFolderThatCannotBeMade)
{
    // A regular file where the library must be: the folder path is empty,
    // which must not make every absolute path a child of it.
    const auto blocked = home.folder.getChildFile ("blocked");
    ASSERT_TRUE (blocked.replaceWithText ("x"));
    const filesystem::FileSystemImpl broken (blocked.getFullPathName());
    ASSERT_TRUE (broken.getDataFolder ("Presets").isEmpty());
    // The flag is set so that the most generous form of the question is refused too.
    for (const auto* path : { "/", "/etc" })
        EXPECT_FALSE (filesystem::LibraryFolder (broken, "Presets").contains (juce::File (path), true)) << path;
}
