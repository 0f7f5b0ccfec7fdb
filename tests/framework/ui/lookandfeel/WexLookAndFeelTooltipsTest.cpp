/*
 * Checks the layout, placement and drawing of tooltips, and the look of scroll bars. Tooltip text
 * passes through layOutTooltipText(), which splits it into lines, applies a font prefix per line
 * and wraps; getTooltipBounds() then places a box of that size near the mouse, and drawTooltip()
 * paints it. The tests measure text with the same theme fonts the layout should use, so they hold
 * whatever typeface is loaded.
 */
#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"
#include "WexLook.h"
#include "support/UiTest.h"

namespace
{
using WexTooltips = UiTest;
using WexScrollbars = UiTest;

float lineWidth (const juce::TextLayout::Line& line)
{
    return line.getLineBoundsX().getLength();
}
} // namespace

TEST_F (WexTooltips, PrefixesSetTheFontOfTheirLine)
{
    // Both prefixes choose the bold typeface and differ in size: %BOLD% is one step up, boldFont
    // (1), and %SMALL% three steps down, boldFont (-3).
    const auto layout =
        WexLookAndFeel::layOutTooltipText ("%BOLD%Title\n%SMALL%Small print\nPlain", juce::Colours::black);
    ASSERT_EQ (layout.getNumLines(), 3);
    const auto& title = layout.getLine (0);
    const auto& small = layout.getLine (1);
    // An index past the end of runs gives a null pointer, which the checks below would
    // dereference, so the test must stop here if a line is empty.
    ASSERT_FALSE (title.runs.isEmpty());
    ASSERT_FALSE (small.runs.isEmpty());
    EXPECT_NEAR (title.runs[0]->font.getHeight(), 15.29f, 0.01f);
    EXPECT_EQ (title.runs[0]->font.getTypefacePtr(), theme::boldFont().getTypefacePtr());
    EXPECT_NEAR (small.runs[0]->font.getHeight(), 12.36f, 0.01f);
    EXPECT_EQ (small.runs[0]->font.getTypefacePtr(), theme::boldFont().getTypefacePtr());
    // The prefixes are gone: each line is as wide as its bare words.
    EXPECT_NEAR (lineWidth (title), theme::boldFont (1).getStringWidthFloat ("Title"), 1.0f);
    EXPECT_NEAR (lineWidth (small), theme::boldFont (-3).getStringWidthFloat ("Small print"), 1.0f);
    EXPECT_NEAR (lineWidth (layout.getLine (2)), theme::regularFont().getStringWidthFloat ("Plain"), 1.0f);
}

TEST_F (WexTooltips, PrefixAloneGivesAnEmptyBoldLine)
{
    const auto layout = WexLookAndFeel::layOutTooltipText ("%BOLD%\nText", juce::Colours::black);
    ASSERT_EQ (layout.getNumLines(), 2);
    // The empty line keeps the height of its bold font, so a prefix alone works as a spacer.
    EXPECT_NEAR (layout.getLine (0).getLineBoundsY().getLength(), theme::boldFont (1).getHeight(), 1.0f);
    EXPECT_LT (lineWidth (layout.getLine (0)), theme::boldFont (1).getStringWidthFloat ("x"));
}

TEST_F (WexTooltips, CarriageReturnLineFeedLeavesAnEmptyLine)
{
    // The pair counts as two breaks, which gives "One", an empty line and "Two".
    EXPECT_EQ (WexLookAndFeel::layOutTooltipText ("One\r\nTwo", juce::Colours::black).getNumLines(), 3);
}

TEST_F (WexTooltips, LinesWrapAt400)
{
    // The text has no line break of its own, so more than one line can come from wrapping alone.
    const auto layout =
        WexLookAndFeel::layOutTooltipText (juce::String::repeatedString ("word ", 200), juce::Colours::black);
    EXPECT_GT (layout.getNumLines(), 1);
    EXPECT_LE (layout.getWidth(), 400.0f);
}

struct Quadrant
{
    const char* where;
    juce::Point<int> mouse;
    juce::Point<int> topLeft; // with the tip's size w, h substituted below
};

TEST_F (WexTooltips, TipsOpenAwayFromTheNearerEdges)
{
    const juce::Rectangle<int> screen (0, 0, 1000, 800);
    const auto layout = WexLookAndFeel::layOutTooltipText ("Tip", juce::Colours::black);
    // A tip is its text plus 8 pixels in both directions, cut to whole pixels. The sum is repeated
    // here with the same rounding, or the bounds could differ by one.
    const auto w = int (layout.getWidth() + 8.0f);
    const auto h = int (layout.getHeight() + 8.0f);
    // The halves of the screen meet at x 500 and y 400. In the left half a tip starts 24 pixels
    // right of the mouse; in the right half it ends 12 pixels left of it, so at x 900 its left
    // edge is 900 - w - 12. Vertically the gap is 6 pixels either way.
    const std::vector<Quadrant> cases {
        { "top left", { 100, 100 }, { 124, 106 } },
        { "top right", { 900, 100 }, { 900 - w - 12, 106 } },
        { "bottom left", { 100, 700 }, { 124, 700 - h - 6 } },
        { "bottom right", { 900, 700 }, { 900 - w - 12, 700 - h - 6 } },
        // At the centre line itself the tip still goes right and down.
        { "centre", { 500, 400 }, { 524, 406 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (look().getTooltipBounds ("Tip", c.mouse, screen),
                   juce::Rectangle<int> (c.topLeft.x, c.topLeft.y, w, h))
            << c.where;
}

TEST_F (WexTooltips, TipsStayInsideTheParentArea)
{
    const juce::Rectangle<int> area (0, 0, 60, 30);
    const auto bounds = look().getTooltipBounds ("A rather long tip for so small an area", { 10, 5 }, area);
    // contains() covers position and size, so a tip larger than 60 by 30 has to shrink as well as
    // move.
    EXPECT_TRUE (area.contains (bounds)) << bounds.toString();
}

TEST_F (WexTooltips, TipIsDarkTextOnLightGrey)
{
    juce::Image image (juce::Image::ARGB, 120, 30, true);
    {
        juce::Graphics g (image);
        look().drawTooltip (g, "Tip", 120, 30);
    }
    EXPECT_EQ (image.getPixelAt (100, 20), juce::Colour (0xfff0f0f0));
    // The edge is black at 0x4c, about 30 percent, over the light grey: 240 * (1 - 76 / 255) gives
    // about 168 per channel.
    EXPECT_TRUE (
        coloursNear (image.getPixelAt (0, 15), juce::Colour (0xfff0f0f0).overlaidWith (juce::Colour (0x4c000000))));
}

TEST_F (WexScrollbars, TwelveWideWithoutButtons)
{
    EXPECT_EQ (look().getDefaultScrollbarWidth(), 12);
    EXPECT_FALSE (look().areScrollbarButtonsVisible());
}

TEST_F (WexScrollbars, ThumbIsAHalfWidthPillThatDarkensUnderTheMouse)
{
    juce::ScrollBar bar (true);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x80a0a0a0));
    const auto draw = [&bar] (bool over)
    {
        juce::Image image (juce::Image::ARGB, 12, 100, true);
        juce::Graphics g (image);
        // The thumb is given 40 rows from row 20, so row 40 is its middle. Half of the 12 columns,
        // centred, leaves columns 1 and 10 empty, and row 21 is empty because the pill is inset
        // from the start of its range.
        look().drawScrollbar (g, bar, 0, 0, 12, 100, true, 20, 40, over, false);
        return image;
    };
    const auto resting = draw (false);
    EXPECT_TRUE (coloursNear (resting.getPixelAt (6, 40), juce::Colour (0x80a0a0a0)));
    EXPECT_EQ (resting.getPixelAt (1, 40).getAlpha(), 0);
    EXPECT_EQ (resting.getPixelAt (10, 40).getAlpha(), 0);
    EXPECT_EQ (resting.getPixelAt (6, 21).getAlpha(), 0);
    EXPECT_TRUE (coloursNear (draw (true).getPixelAt (6, 40), juce::Colour (0xffa0a0a0)));
}
