/*
 * Checks the look of FlatDropDown by painting it and reading single pixels or the bounds of
 * everything unlike the background. Colours are compared with a tolerance, because text and arrow
 * edges are blended. Only the focus ring test opens a window, since the ring depends on how the
 * keyboard focus arrived.
 */
#include "framework/ui/theme/FlatDropDown.h"

#include "framework/ui/theme/Theme.h"
#include "support/UiTest.h"

namespace
{
using FlatDropDownLook = UiTest;

// Where pixels differ from the background, as a bounding box.
juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    // Stays empty when no pixel in the area differs from the background by more than the tolerance
    // of 8.
    juce::Rectangle<int> ink;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! coloursNear (image.getPixelAt (x, y), background, 8))
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
    return ink;
}

TEST_F (FlatDropDownLook, ArrowSitsAtTheRightAndTextAfterTheLeftInset)
{
    theme::FlatDropDown dropDown;
    dropDown.setItems ({ DropDown::makeItem (1, "Item") });
    dropDown.setSelectedId (1, false);
    dropDown.setSize (150, 40);
    // The 14 px square ends 2 px from the right edge, 150 - 2 - 14 = 134, and is centred
    // vertically, (40 - 14) / 2 = 13.
    EXPECT_EQ (dropDown.getArrowArea(), juce::Rectangle<int> (134, 13, 14, 14));

    const auto image = paint (dropDown);
    const juce::Colour background (0xff4a4a4a);
    EXPECT_TRUE (coloursNear (image.getPixelAt (75, 38), background));
    // The upper arrow's tip column, just below its top.
    EXPECT_TRUE (coloursNear (image.getPixelAt (141, 17), theme::getColour (5), 40));

    // Stops at x 132, short of the arrow at 134, and leaves out the 2 px rim, so only the text
    // counts.
    const auto text = inkBounds (image, { 2, 2, 130, 36 }, background);
    EXPECT_GE (text.getX(), 5);
    EXPECT_LE (text.getX(), 8);
    // Left-justified text is still centred vertically by JUCE.
    EXPECT_NEAR (text.getCentreY(), 20, 3) << text.toString();
}

TEST_F (FlatDropDownLook, DisabledHalvesTheTextAlphaAndOutlineIsOptional)
{
    theme::FlatDropDown dropDown;
    dropDown.setSize (150, 24);
    dropDown.setColour (0, juce::Colours::white);
    // At a height of 24 the arrow area starts at y 5, so this is again 4 px below its top, in its
    // middle column.
    const auto arrow = juce::Point<int> (141, 9);

    EXPECT_TRUE (coloursNear (paint (dropDown).getPixelAt (arrow.x, arrow.y), juce::Colours::white, 40));
    dropDown.setEnabled (false);
    // White at half alpha over the background gives the midpoint of the two colours.
    EXPECT_TRUE (coloursNear (paint (dropDown).getPixelAt (arrow.x, arrow.y),
                              juce::Colour (0xff4a4a4a).interpolatedWith (juce::Colours::white, 0.5f), 40));

    // Without an outline colour the top edge shows plain background.
    EXPECT_TRUE (coloursNear (paint (dropDown).getPixelAt (75, 0), juce::Colour (0xff4a4a4a)));
    dropDown.setOutlineColour (juce::Colours::red).setBackgroundColour (juce::Colours::transparentBlack);
    EXPECT_GT (paint (dropDown).getPixelAt (75, 0).getRed(), 0x80);
    EXPECT_TRUE (paint (dropDown).getPixelAt (75, 12).isTransparent());
}

class FlatDropDownFocus : public UiWindowTest
{
};

TEST_F (FlatDropDownFocus, RingOnlyWhenTheFocusCameByTab)
{
    juce::Component parent;
    parent.setSize (200, 80);
    theme::FlatDropDown first, second;
    first.setBounds (10, 10, 150, 24);
    second.setBounds (10, 44, 150, 24);
    parent.addAndMakeVisible (first);
    parent.addAndMakeVisible (second);
    openWindow (parent);
    const auto ringAt = [&second] { return paint (second).getPixelAt (0, 12); };

    ASSERT_TRUE (tabFocus (first, second));
    EXPECT_TRUE (coloursNear (ringAt(), theme::getColour (4), 60));
    // Focus first goes back to the other drop-down, so that the second one gains it anew, this
    // time without Tab.
    ASSERT_TRUE (focus (first));
    ASSERT_TRUE (focus (second));
    EXPECT_TRUE (coloursNear (ringAt(), juce::Colour (0xff4a4a4a), 20));
}
} // namespace
