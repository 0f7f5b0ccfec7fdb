/*
 * Checks the drawing and sizing of the toggle and radio buttons that carry a caption. Some tests
 * read single pixels whose place follows from the insets. Others compare two whole images, which
 * avoids any knowledge of how the glyphs are drawn. The last one compares widths with the measured
 * text of the theme's font.
 */
#include "framework/ui/ukit/TextRadioButton.h"
#include "framework/ui/ukit/TextToggleButton.h"

#include "framework/ui/theme/Theme.h"
#include "support/UiTest.h"

namespace
{
using TextButtons = UiTest;

const juce::Colour blue { 0xff2040c0 };
const juce::Colour frame { 0xff4a4a4a };
const juce::Colour green { 0xff00bc42 };

// Exact comparison without tolerance, meant for two paintings from the same code. Sizes are
// compared first, so the loops visit only pixels that both images have.
bool sameButtonPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST_F (TextButtons, ToggleDrawsTheBackgroundOfItsStateInsetByThree)
{
    ukit::TextToggleButton button ("On", "Off");
    button.setSize (60, 24);
    // Only the on state gets a background, so the same button is transparent at (4, 4) while it is
    // off.
    button.setBackgroundColour (true, ukit::Button::normal, blue);

    const auto off = paint (button);
    EXPECT_TRUE (off.getPixelAt (4, 4).isTransparent());

    button.setState (true, false);
    const auto on = paint (button);
    EXPECT_TRUE (on.getPixelAt (2, 2).isTransparent());
    // On 60 × 24 an inset of 3 leaves x from 3 to 56 and y from 3 to 20. The four points are the
    // first and last pixels inside and their diagonal neighbours outside.
    EXPECT_TRUE (coloursNear (on.getPixelAt (3, 3), blue));
    EXPECT_TRUE (coloursNear (on.getPixelAt (56, 20), blue));
    EXPECT_TRUE (on.getPixelAt (57, 21).isTransparent());
}

TEST_F (TextButtons, ToggleShowsTheCaptionOfItsState)
{
    ukit::TextToggleButton button ("On", "Off");
    button.setSize (60, 24);
    // Both states get the same text colour, so that the caption is the one thing that could make
    // the two paintings differ.
    button.setTextColour (false, ukit::Button::normal, juce::Colours::white);
    button.setTextColour (true, ukit::Button::normal, juce::Colours::white);
    const auto off = paint (button);

    // setText changes the caption of the on state. With both captions alike, the on painting must
    // match the earlier off painting.
    button.setText ("Off");
    EXPECT_EQ (button.getOnText(), "Off");
    button.setState (true, false);
    EXPECT_TRUE (sameButtonPixels (paint (button), off));
}

TEST_F (TextButtons, RadioTooNarrowForItsCaptionStillDrawsItsMark)
{
    ukit::TextRadioButton captioned ("A long caption", 1, 1);
    ukit::TextRadioButton bare ("", 1, 1);
    captioned.setSize (20, 24);
    bare.setSize (20, 24);
    const auto image = paint (captioned);
    // The two buttons differ only in their captions, so equal pixels mean that nothing of the long
    // one was drawn.
    EXPECT_TRUE (sameButtonPixels (image, paint (bare)));
    EXPECT_TRUE (coloursNear (image.getPixelAt (9, 12), frame));
}

TEST_F (TextButtons, RadioDotShowsTheSelectionAtHalfOpacityWhenDisabled)
{
    ukit::TextRadioButton button ("Radio", 1, 1);
    button.setSize (80, 24);
    EXPECT_TRUE (coloursNear (paint (button).getPixelAt (9, 12), frame));

    button.select (false);
    EXPECT_TRUE (coloursNear (paint (button).getPixelAt (9, 12), green));

    button.setEnabled (false);
    // The dot fades over the frame colour, which itself stays opaque. Halfway between 4a4a4a and
    // 00bc42 is 258346; the tolerance of 3 absorbs the rounding of the blend.
    EXPECT_TRUE (coloursNear (paint (button).getPixelAt (9, 12), frame.interpolatedWith (green, 0.5f), 3));
}

TEST_F (TextButtons, RadioTakesTheWidthOfItsCaptionWhenTheCaptionChanges)
{
    ukit::TextRadioButton button ("Short", 1, 1);
    // Deliberately narrower than the text: the ideal width comes from the caption plus 24 and does
    // not depend on the current width.
    button.setSize (10, 24);
    EXPECT_EQ (button.getIdealWidth(), theme::regularFont().getStringWidth ("Short") + 24);

    button.setText ("A longer caption");
    // The new caption widens the button by itself, while its position and its height of 24 stay.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (0, 0, button.getIdealWidth(), 24));
    EXPECT_GT (button.getWidth(), theme::regularFont().getStringWidth ("Short") + 24);
}
