#include "framework/presets/FileSystemImpl.h"
#include "framework/presets/LibraryFolder.h"
#include "tests/framework/core/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
class LibraryFolderTest : public ::testing::Test
{
protected:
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
    EXPECT_EQ (inside (presets.getChildFile ("Soft")), presets.getChildFile ("Pads"));
    EXPECT_EQ (inside (presets.getChildFile ("Linked")), juce::File());
    EXPECT_EQ (inside (presets.getChildFile ("Linked/x.xml")), juce::File());
    EXPECT_EQ (inside (presets.getChildFile ("Pads/Out.xml")), juce::File());
    EXPECT_EQ (inside (presets.getParentDirectory()), juce::File());
    EXPECT_EQ (inside (presets.getChildFile ("Gone.xml")), juce::File());
    EXPECT_EQ (library.resolve (presets.getFullPathName() + "/../Presets2"), juce::File());
    EXPECT_EQ (library.resolve ({}), juce::File());
}

TEST_F (LibraryFolderTest, HoldsLooksAtTheFolderAndNotThroughTheItem)
{
    const filesystem::LibraryFolder library (fileSystem, "Presets");
    ASSERT_TRUE (presets.getChildFile ("Pads/Out.xml").isSymbolicLink());
    EXPECT_TRUE (library.holds (presets.getChildFile ("Pads/Out.xml")));
    EXPECT_TRUE (library.holds (presets.getChildFile ("Pads/New.xml")));
    EXPECT_FALSE (library.holds (presets.getChildFile ("Linked/x.xml")));
    EXPECT_FALSE (library.holds (presets));
    EXPECT_FALSE (library.holds (juce::File()));
}

TEST_F (LibraryFolderTest, AFolderThatCannotBeMadeHoldsNothing)
{
    presets.deleteRecursively();
    presets.replaceWithText ("in the way");
    const filesystem::LibraryFolder library (fileSystem, "Presets");

    EXPECT_FALSE (library.exists());
    EXPECT_EQ (library.resolve ("/"), juce::File());
    EXPECT_FALSE (library.holds (juce::File ("/x.xml")));
}
