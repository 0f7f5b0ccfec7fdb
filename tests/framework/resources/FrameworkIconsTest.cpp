/*
 * Checks the bundled "framework" SVG icons against one table, which drives both the per-icon cases
 * and the exact list of bundle entries. Each icon is examined twice: parsed into a drawable, for
 * its structure and proportions, and as raw text, for SVG features it must not use. Adding,
 * removing or renaming an icon therefore means changing the table with it.
 */
#include "tests/support/ResourceFiles.h"

#include <gtest/gtest.h>

using namespace testing_resources;

namespace
{
struct IconCase
{
    const char* name;
    float widthOverHeight;
};

// The icons and the proportions of the boxes they are stretched into:
// the header's previous and next buttons draw into 8 x 12, the rest square.
const IconCase icons[] = {
    { "add.svg", 1.0f },       { "categories.svg", 1.0f },  { "checked.svg", 1.0f },     { "close.svg", 1.0f },
    { "document.svg", 1.0f },  { "drop.svg", 1.0f },        { "favourite.svg", 1.0f },   { "folder.svg", 1.0f },
    { "full-add.svg", 1.0f },  { "full-close.svg", 1.0f },  { "grid.svg", 1.0f },        { "hide.svg", 1.0f },
    { "info.svg", 1.0f },      { "list.svg", 1.0f },        { "list2.svg", 1.0f },       { "locked.svg", 1.0f },
    { "metronome.svg", 1.0f }, { "midi.svg", 1.0f },        { "next.svg", 2.0f / 3.0f }, { "partset.svg", 1.0f },
    { "preset.svg", 1.0f },    { "prev.svg", 2.0f / 3.0f }, { "recent.svg", 1.0f },      { "redo.svg", 1.0f },
    { "remove.svg", 1.0f },    { "search.svg", 1.0f },      { "settings.svg", 1.0f },    { "show.svg", 1.0f },
    { "unchecked.svg", 1.0f }, { "undo.svg", 1.0f },        { "usage.svg", 1.0f },       { "voices.svg", 1.0f },
};

class FrameworkIcon : public ::testing::TestWithParam<IconCase>
{
    // A new fixture is built for each case, so JUCE's GUI side is up before the body loads a
    // drawable and outlives it.
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST_P (FrameworkIcon, ParsesWithARecolourableIconGroupInItsBoxProportions)
{
    const auto& icon = GetParam();
    const auto drawable = loadDrawable ("framework", icon.name);
    // The cast of a null pointer is null too, so a failed load also stops here, before the
    // dereference below.
    ASSERT_NE (dynamic_cast<juce::DrawableComposite*> (drawable.get()), nullptr) << icon.name;

    auto* group = findElement (*drawable, "icon");
    ASSERT_NE (group, nullptr) << icon.name;
    EXPECT_GT (countShapes (*group), 0) << icon.name;

    const auto bounds = drawable->getDrawableBounds();
    EXPECT_NEAR (bounds.getWidth() / bounds.getHeight(), icon.widthOverHeight, 1.0e-3f) << icon.name;
}

TEST_P (FrameworkIcon, HoldsOnlyFilledOutlines)
{
    const auto text = resourceFile ("framework", GetParam().name).loadFileAsString();
    // Plain substrings, matched with case: "Gradient" catches linearGradient and radialGradient,
    // "stroke" also stroke-width.
    for (const char* banned : { "<text", "<use", "<style", "style=", "Gradient", "<filter", "stroke", "<image" })
        EXPECT_FALSE (text.contains (banned)) << GetParam().name << " holds " << banned;
}

INSTANTIATE_TEST_SUITE_P (AllIcons, FrameworkIcon, ::testing::ValuesIn (icons),
                          [] (const auto& info)
                          {
                              // GoogleTest takes only letters, digits and underscores here:
                              // "full-add.svg" becomes full_add.
                              return juce::File::createLegalFileName (info.param.name)
                                  .upToFirstOccurrenceOf (".", false, false)
                                  .replaceCharacter ('-', '_')
                                  .toStdString();
                          });

TEST (FrameworkIcons, TheBundleHoldsExactlyTheIcons)
{
    juce::StringArray expected;
    for (const auto& icon : icons)
        expected.add (icon.name);
    // Arrays compare by position, so a row must stand where entryNames puts its file: list.svg
    // before list2.svg.
    EXPECT_EQ (entryNames ("framework"), expected);
}

TEST (FrameworkIcons, MidiNamesItsRingAndPinsApart)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto midi = loadDrawable ("framework", "midi.svg");
    ASSERT_NE (midi, nullptr);
    for (const char* id : { "outer", "inner" })
    {
        auto* element = findElement (*midi, id);
        ASSERT_NE (element, nullptr) << id;
        EXPECT_GT (countShapes (*element), 0) << id;
    }
    // The loop alone would pass if both ids led to the same element.
    EXPECT_NE (findElement (*midi, "outer"), findElement (*midi, "inner"));
}
}
