/*
 * Paints two kinds of image button off screen and looks at the pixels. Each button is bound to
 * parameter 1 and switched on by dispatching 1.0 to the host's listeners. Both must draw nothing
 * for an image they were not given.
 */
#include "framework/ui/controls/SVGToggleButton.h"
#include "framework/ui/controls/WexButton.h"

#include "ControlHost.h"
#include "support/UiTest.h"

namespace
{
juce::Image plain (juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    image.clear (image.getBounds(), colour);
    return image;
}

// Looks at alpha alone, so even a black pixel counts as drawn.
bool blank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

using DrawnButtonTest = UiTest;
} // namespace

TEST_F (DrawnButtonTest, WexButtonLooksNothingUpAndDrawsOnlyGivenImages)
{
    ControlHost host;
    auto button = host.build (std::make_unique<WexButton>(), { 1 });
    button->setSize (20, 10);
    EXPECT_TRUE (blank (paint (*button)));

    button->setImages (plain (juce::Colours::red), plain (juce::Colours::lime), plain (juce::Colours::blue));
    // The fourth inset is the left one: of the 20 pixels the first 10 stay empty, so x = 5 is
    // transparent and x = 15 has the image.
    button->setInsets (0, 0, 0, 10);
    auto image = paint (*button);
    EXPECT_TRUE (coloursNear (image.getPixelAt (15, 5), juce::Colours::red));
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);

    host.listeners.dispatch (1, 1.0f);
    EXPECT_TRUE (coloursNear (paint (*button).getPixelAt (15, 5), juce::Colours::lime));
}

TEST_F (DrawnButtonTest, SvgToggleDrawsOnlyTheSlotsItHas)
{
    ControlHost host;
    auto button = host.build (std::make_unique<SVGToggleButton>(), { 1 });
    button->setSize (34, 16);
    EXPECT_TRUE (blank (paint (*button)));

    // Only the first slot is filled, the one for the off state. Once the button is on there is
    // nothing to draw, and it must not fall back to the off image.
    button->setDrawables ("plugin/sync.svg", {}, {}, {}, {}, {});
    EXPECT_FALSE (blank (paint (*button)));
    host.listeners.dispatch (1, 1.0f);
    EXPECT_TRUE (blank (paint (*button)));
}
