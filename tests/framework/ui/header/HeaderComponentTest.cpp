/*
 * Checks the header's painted background and divider by probing pixels, and its handling of the
 * mouse by asking the parent which component lies at a point.
 */
#include "framework/ui/header/HeaderComponent.h"
#include "support/UiTest.h"

namespace
{
class HeaderComponentTest : public UiTest
{
};
}

TEST_F (HeaderComponentTest, TheDividerTakesTheTwoBottomRows)
{
    const juce::Colour background (0xff30323d), divider (0xff1a9dc8);
    HeaderComponent header (false, background, true);
    // With a height of 40 the divider fills rows 38 and 39, and row 37 is still background.
    header.setSize (50, 40);
    auto image = paint (header);
    EXPECT_TRUE (coloursNear (image.getPixelAt (10, 37), background));
    EXPECT_TRUE (coloursNear (image.getPixelAt (10, 38), divider));
    EXPECT_TRUE (coloursNear (image.getPixelAt (49, 39), divider));

    header.setSize (50, 1);
    EXPECT_TRUE (coloursNear (paint (header).getPixelAt (10, 0), divider));

    HeaderComponent plain (false, background, false);
    plain.setSize (50, 40);
    EXPECT_TRUE (coloursNear (paint (plain).getPixelAt (10, 39), background));
}

TEST_F (HeaderComponentTest, ClicksWhereNoButtonLiesReachWhatIsBelow)
{
    juce::Component below;
    below.setSize (100, 40);
    // JUCE finds no component at a point of an invisible parent, so both lookups depend on this.
    below.setVisible (true);
    HeaderComponent header (true, juce::Colours::black, false);
    below.addAndMakeVisible (header);
    header.setBounds (0, 0, 100, 30);
    juce::TextButton button;
    header.addAndMakeVisible (button);
    button.setBounds (10, 5, 20, 20);

    // The button covers x 10 to 29, while at x 60 there is only the header, which lets the point
    // through.
    EXPECT_EQ (below.getComponentAt (15, 10), &button);
    EXPECT_EQ (below.getComponentAt (60, 10), &below);
}
