/*
 * Pins down the contents of two resource bundles, by entry names and, for the small one, by exact
 * bytes.
 */
#include "support/ResourceFiles.h"

#include <gtest/gtest.h>

using namespace testing_resources;

namespace
{
// The plugin bundle's root, in bytewise order: capitals first.
TEST (ResourceBundles, PluginHoldsExactlyItsTwentyThreeFiles)
{
    // The hyphen sorts before the full stop and the underscore, so "background--xl.png" precedes
    // "background.png".
    const juce::StringArray expected {
        "Font-Bold.ttf", "Font-Light.ttf", "Font-Regular.ttf", "Font-Semibold.ttf", "OFL.txt",
        "SourceSansPro-Regular.ttf", "SourceSansPro-Semibold.ttf", "background--lg.png",
        "background--md.png", "background--sm.png", "background--xl.png", "background.png",
        "default.xml", "freeze.svg", "logo.svg", "reverse.svg", "rotary--lg.png", "rotary--md.png",
        "rotary--sm.png", "rotary--xl.png", "rotary_shadow.png", "sync.svg", "tapenoise.wav",
    };
    // Array equality covers count and order, so a missing, extra or moved entry fails.
    EXPECT_EQ (entryNames ("plugin"), expected);
}

TEST (ResourceBundles, Linux32HoldsItsOneLine)
{
    EXPECT_EQ (entryNames ("linux32"), juce::StringArray { "file.txt" });
    juce::MemoryBlock bytes;
    ASSERT_TRUE (resourceFile ("linux32", "file.txt").loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(), "This is linux32.bpk\n");
    // 19 characters and the newline; the size also counts any bytes the text conversion would
    // drop.
    EXPECT_EQ (bytes.getSize(), 20u);
}
}
