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
        presets.getChildFile ("Pads/Soft").createDirectory();
        outside.createDirectory();
        outside.createSymbolicLink (presets.getChildFile ("Away"), true);
        presets.getChildFile ("Pads").createSymbolicLink (presets.getChildFile ("Alias"), true);
    }

    bool inside (const juce::File& item, bool mayBeTheFolder = false) const
    {
        return filesystem::liesInsideDataFolder (fileSystem, "Presets", item, mayBeTheFolder);
    }

    TemporaryHome home;
    const juce::File root { home.folder.getChildFile ("library") };
    const filesystem::FileSystemImpl fileSystem { root.getFullPathName() };
    const juce::File presets { fileSystem.getDataFolder ("Presets") };
    const juce::File outside { home.folder.getChildFile ("elsewhere") };
};
} // namespace

TEST_F (LibraryFolderTest, OnlyWhatLiesBelowTheDataFolderAfterFollowingLinks)
{
    struct Case
    {
        juce::String path;
        bool expected;
    };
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
    for (const auto& c : cases)
        EXPECT_EQ (inside (juce::File::createFileWithoutCheckingPath (c.path)), c.expected) << c.path;
}

TEST_F (LibraryFolderTest, TheFolderItselfOnlyWhenAllowed)
{
    EXPECT_TRUE (inside (presets, true));
    EXPECT_FALSE (inside (presets.getParentDirectory(), true));
}

TEST_F (LibraryFolderTest, ALinkedDataFolderHoldsWhatLiesBelowItsTarget)
{
    const juce::File moved (home.folder.getChildFile ("disk/Presets"));
    ASSERT_TRUE (moved.getParentDirectory().createDirectory());
    ASSERT_TRUE (presets.moveFileTo (moved));
    ASSERT_TRUE (moved.createSymbolicLink (presets, true));

    EXPECT_TRUE (inside (presets.getChildFile ("Pads")));
    EXPECT_TRUE (inside (moved.getChildFile ("Pads")));
    EXPECT_TRUE (inside (presets, true));
}

TEST_F (LibraryFolderTest, NothingIsInsideADataFolderThatCannotBeMade)
{
    // A regular file where the library must be: the folder path is empty,
    // which must not make every absolute path a child of it.
    const auto blocked = home.folder.getChildFile ("blocked");
    ASSERT_TRUE (blocked.replaceWithText ("x"));
    const filesystem::FileSystemImpl broken (blocked.getFullPathName());
    ASSERT_TRUE (broken.getDataFolder ("Presets").isEmpty());
    for (const auto* path : { "/", "/etc" })
        EXPECT_FALSE (filesystem::liesInsideDataFolder (broken, "Presets", juce::File (path), true)) << path;
}
