/*
 * Checks the font, name, text and border of the label makers, and that text too wide for its label
 * is cut off. The latter is measured on painted images: the first letter must be as wide in a
 * narrow label as in a roomy one.
 */
#include "framework/ui/helpers/Labels.h"

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"
#include "support/UiTest.h"

namespace
{
using Labels = UiTest;

// The width of the first run of inked columns from the left.
int firstGlyphWidth (const juce::Image& image)
{
    // Faint pixels at the smoothed edges of a letter don't count as ink.
    const auto inked = [&image] (int x)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 64)
                return true;
        return false;
    };
    int x = 0;
    while (x < image.getWidth() && ! inked (x))
        ++x;
    // In an image without ink x has reached the right edge by now, and the result is 0.
    const auto start = x;
    while (x < image.getWidth() && inked (x))
        ++x;
    return x - start;
}
} // namespace

TEST_F (Labels, TitleLabelUsesTheBoldFontAtItsStepAndIsNamedAfterItsText)
{
    for (const auto step : { 0, 5 })
    {
        const auto label = makeTitleLabel ("Devices", step);
        EXPECT_EQ (label->getName(), "Devices");
        EXPECT_EQ (label->getText(), "Devices");
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), scaledFontHeight (step));
        EXPECT_EQ (label->getFont().getTypefaceName(), theme::boldFont().getTypefaceName());
        EXPECT_EQ (label->getBorderSize(), juce::BorderSize<int> (0));
    }
    const auto plain = makeLabel ("Author");
    EXPECT_FLOAT_EQ (plain->getFont().getHeight(), FontHolder::baseHeight);
    EXPECT_EQ (plain->getFont().getTypefaceName(), theme::regularFont().getTypefaceName());
}

TEST_F (Labels, TextTooWideIsCutOffNotSqueezed)
{
    // The spaces leave blank columns between the letters, so the first run of ink is a single M.
    const juce::String text = "M M M M M M M M M M M M M M M M";
    const auto roomy = makeTitleLabel (text, 0);
    const auto narrow = makeTitleLabel (text, 0);
    roomy->setSize (600, 24);
    narrow->setSize (60, 24);
    const auto width = firstGlyphWidth (paint (*roomy));
    // Two empty images would both measure 0 and pass the comparison below, so the letter must be
    // there first.
    EXPECT_GT (width, 5);
    EXPECT_EQ (firstGlyphWidth (paint (*narrow)), width);
}
