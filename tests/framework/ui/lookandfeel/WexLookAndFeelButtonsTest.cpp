/*
 * Checks how the shared look paints, sizes and letters text buttons and tick boxes. Some tests
 * render a whole button through the paint helper and compare single pixels chosen to hit its body,
 * rim, outline or a corner. Others call the look's drawing methods directly on a transparent
 * image, where an untouched pixel keeps alpha 0. The focus test has a fixture of its own, because
 * a button must sit in an open window before it can take the keyboard focus.
 */
#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"
#include "WexLook.h"
#include "support/UiTest.h"

namespace
{
// The most opaque pixel of the tick (no pixel is wholly inside its
// diagonal stroke): the box outline is drawn in black
// whatever the state, so the search keeps to the tick's long stroke, from
// (3, 6) to (6, 0) in ninths of the box.
juce::Colour densestPixel (const juce::Image& image)
{
    // Starts fully transparent, so a search area with nothing drawn in it gives back alpha 0 and
    // fails the opacity check of the caller.
    juce::Colour densest;
    for (int y = 4; y < 10; ++y)
        for (int x = 8; x < 12; ++x)
            if (image.getPixelAt (x, y).getAlpha() > densest.getAlpha())
                densest = image.getPixelAt (x, y);
    return densest;
}

using WexButtons = UiTest;
using WexButtonsFocus = UiWindowTest;
} // namespace

TEST_F (WexButtons, EmptyButtonDrawsNoBackground)
{
    // One size has no width, the other no height. The image is larger than either needs, so a
    // stray outline would show up in it.
    for (const auto& size : { juce::Rectangle<int> (0, 30), juce::Rectangle<int> (100, 0) })
    {
        juce::TextButton button ("OK");
        button.setBounds (size);
        juce::Image image (juce::Image::ARGB, 10, 10, true);
        juce::Graphics g (image);
        look().drawButtonBackground (g, button, juce::Colour (0xff383838), false, false);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << size.toString();
    }
}

TEST_F (WexButtons, TextButtonBodyRimAndOutline)
{
    juce::TextButton button;
    button.setSize (100, 30);
    const auto image = paint (button);
    EXPECT_TRUE (coloursNear (image.getPixelAt (50, 15), juce::Colour (0xff383838)));
    // The lighter rim runs along the top and left edges only; the body,
    // moved down by one from the half-pixel outline, leaves it half visible.
    const auto rim = juce::Colour (0xff383838).brighter (0.1f).interpolatedWith (juce::Colour (0xff383838), 0.5f);
    // Brightening 56 (0x38) by 0.1 gives 255 - 199 / 1.1, about 74; half way back to 56 the
    // expected rim is about 65.
    EXPECT_TRUE (coloursNear (image.getPixelAt (50, 1), rim));
    EXPECT_TRUE (coloursNear (image.getPixelAt (1, 15), rim));
    EXPECT_TRUE (coloursNear (image.getPixelAt (98, 15), juce::Colour (0xff383838)));
    EXPECT_TRUE (coloursNear (image.getPixelAt (50, 28), juce::Colour (0xff383838)));
    EXPECT_TRUE (coloursNear (image.getPixelAt (50, 0), juce::Colour (0xff101010)));
    // Rounded corners leave the corner pixel empty.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 128);
}

TEST_F (WexButtons, ConnectedSidesHaveSquareCorners)
{
    juce::TextButton button;
    button.setSize (100, 30);
    button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    const auto image = paint (button);
    // Both left corners must be solid, while the top right one, on a side that is not connected,
    // stays rounded.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (0, 29).getAlpha(), 255);
    EXPECT_LT (image.getPixelAt (99, 0).getAlpha(), 128);
}

TEST_F (WexButtons, DownAndDisabledBodies)
{
    juce::TextButton button;
    button.setSize (100, 30);
    button.setState (juce::Button::buttonDown);
    // The pressed body is only slightly lighter: 255 - 199 / 1.06 is about 67, against 56 at rest.
    EXPECT_TRUE (coloursNear (paint (button).getPixelAt (50, 15), juce::Colour (0xff383838).brighter (0.06f)));
    button.setState (juce::Button::buttonNormal);
    // Half the body shows the lighter fill below it.
    button.setEnabled (false);
    const auto rim = juce::Colour (0xff383838).brighter (0.1f);
    EXPECT_TRUE (
        coloursNear (paint (button).getPixelAt (50, 15), rim.interpolatedWith (juce::Colour (0xff383838), 0.5f)));
}

TEST_F (WexButtonsFocus, FocusedButtonIsOutlinedInLightBlue)
{
    juce::TextButton button ("OK");
    button.setSize (100, 30);
    openWindow (button);
    ASSERT_TRUE (focus (button));
    EXPECT_TRUE (coloursNear (paint (button).getPixelAt (50, 0), theme::getColour (4)));
    button.setEnabled (false);
    // Disabling the button must bring back the dark outline that an unfocused button has.
    EXPECT_TRUE (coloursNear (paint (button).getPixelAt (50, 0), juce::Colour (0xff101010)));
}

TEST_F (WexButtons, TextButtonsAreAtLeast64Wide)
{
    juce::TextButton empty;
    EXPECT_EQ (look().getTextButtonWidthToFitText (empty, 24), 64);
    juce::TextButton wide ("A much longer label than fits in 64");
    // Above the minimum of 64, the width is that of the text plus the button height (24) plus 16.
    EXPECT_EQ (look().getTextButtonWidthToFitText (wide, 24),
               theme::regularFont().getStringWidth (wide.getButtonText()) + 24 + 16);
}

TEST_F (WexButtons, ButtonTextIsTheRegularFontAt14_5)
{
    juce::TextButton button;
    const auto font = look().getTextButtonFont (button, 80);
    EXPECT_FLOAT_EQ (font.getHeight(), 14.5f);
    EXPECT_EQ (font.getTypefaceName(), theme::regularFont().getTypefaceName());
}

TEST_F (WexButtons, DisabledTickIsGrey)
{
    juce::ToggleButton toggle;
    juce::Image image (juce::Image::ARGB, 18, 18, true);
    {
        juce::Graphics g (image);
        look().drawTickBox (g, toggle, 0.0f, 0.0f, 18.0f, 18.0f, true, false, false, false);
    }
    EXPECT_GT (densestPixel (image).getAlpha(), 200);
    // The densest pixel is still slightly transparent, so its alpha is set to full and only the
    // colour is compared.
    EXPECT_TRUE (coloursNear (densestPixel (image).withAlpha (juce::uint8 (255)), juce::Colour (0xff808080)));
    juce::Image enabled (juce::Image::ARGB, 18, 18, true);
    {
        juce::Graphics g (enabled);
        look().drawTickBox (g, toggle, 0.0f, 0.0f, 18.0f, 18.0f, true, true, false, false);
    }
    EXPECT_TRUE (coloursNear (densestPixel (enabled).withAlpha (juce::uint8 (255)), juce::Colour (0xff000000)));
}

TEST_F (WexButtons, TickShapeFillsItsHeight)
{
    EXPECT_EQ (look().getTickShape (20.0f).getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 20.0f, 20.0f));
    // The bounds alone would also fit a plain square; this point near the lower tip must lie
    // inside the shape as well.
    EXPECT_TRUE (look().getTickShape (10.0f).contains (3.729f, 9.0f));
}
