/*
 * Loads the plugin's SVG drawings and checks what their shape and structure must offer: named
 * elements, proportions that fit their slots, and markup limited to filled outlines. The first
 * three tests inspect the parsed drawable, the last searches the raw text.
 */
#include "tests/support/ResourceFiles.h"

#include <gtest/gtest.h>

using namespace testing_resources;

namespace
{
class PanelDrawings : public ::testing::Test
{
    // Constructed before each test body and destroyed after it, so JUCE's GUI side outlives the
    // drawables the tests hold as locals.
    juce::ScopedJuceInitialiser_GUI gui;
};

// Climbs the parent chain from the element itself, so an element counts as inside itself; a null
// element gives false.
bool isInside (juce::Component* element, juce::Component* ancestor)
{
    for (auto* c = element; c != nullptr; c = c->getParentComponent())
        if (c == ancestor)
            return true;
    return false;
}

// The switches are drawn into their 38 x 20 bounds less 2 pixels a side.
TEST_F (PanelDrawings, SwitchesNestTheirSymbolInTheRecolouredBody)
{
    for (const char* name : { "sync.svg", "reverse.svg" })
    {
        const auto drawable = loadDrawable ("plugin", name);
        ASSERT_NE (drawable, nullptr) << name;
        auto* icon = findElement (*drawable, "icon");
        auto* inner = findElement (*drawable, "inner");
        ASSERT_NE (icon, nullptr) << name;
        ASSERT_NE (inner, nullptr) << name;
        EXPECT_TRUE (isInside (inner, icon)) << name;
        // Needed beside isInside, which would also accept one element for both.
        EXPECT_NE (inner, icon);
        EXPECT_GT (countShapes (*inner), 0) << name;
        // Strictly more, so the body keeps at least one shape of its own outside the symbol.
        EXPECT_GT (countShapes (*icon), countShapes (*inner)) << name;

        const auto bounds = drawable->getDrawableBounds();
        // 38 - 4 by 20 - 4 gives 34 x 16, a ratio of 2.125.
        EXPECT_NEAR (bounds.getWidth() / bounds.getHeight(), 34.0f / 16.0f, 1.0e-3f) << name;
    }
}

TEST_F (PanelDrawings, FreezeIsASquareRecolourableIcon)
{
    const auto freeze = loadDrawable ("plugin", "freeze.svg");
    ASSERT_NE (freeze, nullptr);
    auto* icon = findElement (*freeze, "icon");
    ASSERT_NE (icon, nullptr);
    EXPECT_GT (countShapes (*icon), 0);
    const auto bounds = freeze->getDrawableBounds();
    EXPECT_FLOAT_EQ (bounds.getWidth(), bounds.getHeight());
}

// The panel gives the logo 105 pixels of width below the meters, with the
// panel's lower edge 58 pixels further down; the about box gives it 250.
TEST_F (PanelDrawings, LogoFitsThePanelSlot)
{
    const auto logo = loadDrawable ("plugin", "logo.svg");
    ASSERT_NE (logo, nullptr);
    const auto bounds = logo->getDrawableBounds();
    // Height at the panel's width with the proportions kept; the limits admit width-to-height
    // ratios between 3.5 (105 / 30) and 8.75 (105 / 12).
    const float heightAt105 = 105.0f * bounds.getHeight() / bounds.getWidth();
    EXPECT_GT (heightAt105, 12.0f);
    EXPECT_LT (heightAt105, 30.0f);
    EXPECT_GT (countShapes (*logo), 2);
}

TEST_F (PanelDrawings, HoldOnlyFilledOutlines)
{
    for (const char* name : { "sync.svg", "reverse.svg", "freeze.svg", "logo.svg" })
    {
        const auto text = resourceFile ("plugin", name).loadFileAsString();
        // A plain, case-sensitive text search: "Gradient" catches linearGradient and
        // radialGradient, and "stroke" also catches stroke-width.
        for (const char* banned : { "<text", "<use", "<style", "style=", "Gradient", "<filter", "stroke" })
            EXPECT_FALSE (text.contains (banned)) << name << " holds " << banned;
    }
}
}
