/*
 * Opens the packages embedded in the program and compares their listings with fixed lists, so an
 * entry added, dropped or renamed fails until the list follows. Packages are matched to lists by
 * position, and both tests depend on that order. Files and folders are listed separately.
 */
#include "framework/core/resources/ResourcePackage.h"
#include "resources/EmbeddedPackages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// Each package's root, in bytewise order: names beginning with capitals first.
const Names frameworkEntries {
    "add.svg",       "categories.svg", "checked.svg",    "close.svg",  "document.svg", "drop.svg",     "favourite.svg",
    "folder.svg",    "full-add.svg",   "full-close.svg", "grid.svg",   "hide.svg",     "info.svg",     "list.svg",
    "list2.svg",     "locked.svg",     "metronome.svg",  "midi.svg",   "next.svg",     "partset.svg",  "preset.svg",
    "prev.svg",      "recent.svg",     "redo.svg",       "remove.svg", "search.svg",   "settings.svg", "show.svg",
    "unchecked.svg", "undo.svg",       "usage.svg",      "voices.svg",
};

// Only the files at the root; the knob folders are checked in the test further down.
const Names pluginEntries {
    "Font-Bold.ttf",
    "Font-Light.ttf",
    "Font-Regular.ttf",
    "Font-Semibold.ttf",
    "SourceSansPro-Regular.ttf",
    "SourceSansPro-Semibold.ttf",
    "background--lg.png",
    "background--md.png",
    "background--sm.png",
    "background--xl.png",
    "background.png",
    "default.xml",
    "freeze.svg",
    "logo.svg",
    "readme.txt",
    "reverse.svg",
    "rotary_shadow.png",
    "sync.svg",
    "tapenoise.wav",
};

const Names linux32Entries { "file.txt" };

TEST (PackagedResources, EachPackageListsExactlyItsEntries)
{
    // In the same order as embeddedPackages. The count is asserted before the loop, so the index
    // can't run past these three.
    const Names* expected[] = { &frameworkEntries, &pluginEntries, &linux32Entries };

    const auto& packages = embeddedPackages();
    ASSERT_EQ (packages.size(), 3u);
    for (size_t i = 0; i < packages.size(); ++i)
    {
        SCOPED_TRACE (packages[i].fileName);
        // A package is given as start and end pointers, so its size is their difference.
        const ResourcePackage package (static_cast<std::uint32_t> (packages[i].end - packages[i].start),
                                       packages[i].start);
        EXPECT_EQ (package.listFiles (""), *expected[i]);
        // Only the plugin package has folders at its root.
        if (expected[i] != &pluginEntries)
        {
            EXPECT_TRUE (package.listDirectories ("").empty());
        }
    }
}

// The knob filmstrips: a folder per size, one file per frame.
TEST (PackagedResources, KnobFilmstripsAreFoldersOfTwoHundredFiftySixFrames)
{
    // The plugin package is the second one, as in the list of the test above.
    const auto& plugin = embeddedPackages()[1];
    const ResourcePackage package (static_cast<std::uint32_t> (plugin.end - plugin.start), plugin.start);
    const Names folders { "rotary--lg", "rotary--md", "rotary--sm", "rotary--xl" };
    EXPECT_EQ (package.listDirectories (""), folders);

    Names frames;
    for (int frame = 0; frame < 256; ++frame)
        frames.push_back (std::to_string (frame) + ".png");
    // Frames are made in number order but listed in text order, where 10.png comes before 2.png,
    // so they are sorted to match.
    std::sort (frames.begin(), frames.end());
    for (const auto& folder : folders)
    {
        // The lists must be equal, so a missing frame fails, and so does a stray file.
        EXPECT_EQ (package.listFiles (folder), frames) << folder;
        EXPECT_TRUE (package.listDirectories (folder).empty()) << folder;
    }
}
}
