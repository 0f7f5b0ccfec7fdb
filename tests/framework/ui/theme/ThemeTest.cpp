/*
 * Checks the theme's palette, arrow path, row backgrounds and property labels by drawing into
 * small transparent images and reading pixels back. Label tests build a one-off editor row, let
 * the display style draw it, then measure the box around the painted pixels, so they depend on
 * where the text lands and not on exact glyph shapes. The palette and label checks are
 * parameterized tables; the rest are single tests.
 */
#include "framework/ui/theme/PropertiesDisplayStyle.h"
#include "framework/ui/theme/Theme.h"
#include "support/UiTest.h"

namespace
{
struct PaletteEntry
{
    int index;
    juce::uint32 argb;
};

class Palette : public testing::TestWithParam<PaletteEntry>
{
};

// The smallest rectangle holding every pixel that is not fully transparent.
juce::Rectangle<int> paintedArea (const juce::Image& image)
{
    // Collects one 1 x 1 rectangle per painted pixel without merging, as just the overall bounds
    // are wanted. An untouched image gives an empty rectangle.
    juce::RectangleList<int> painted;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                painted.addWithoutMerging ({ x, y, 1, 1 });
    return painted.getBounds();
}

using ThemeStyle = UiTest;
} // namespace

TEST_P (Palette, GivesTheTableColour)
{
    EXPECT_EQ (theme::getColour (GetParam().index), juce::Colour (GetParam().argb));
}

// Indices -1 and 17 lie just outside the checked ends 0 and 16, and both must give the same orange
// instead of failing.
INSTANTIATE_TEST_SUITE_P (Indices, Palette,
                          testing::Values (PaletteEntry { -1, 0xffffa500 }, PaletteEntry { 17, 0xffffa500 },
                                           PaletteEntry { 0, 0xff22222c }, PaletteEntry { 2, 0xff1565c0 },
                                           PaletteEntry { 3, 0xff6398d5 }, PaletteEntry { 11, 0xff808880 },
                                           PaletteEntry { 16, 0xfff1fa8c }));

TEST (UpDownArrows, LeaveAGapAboutTheCentreLine)
{
    const auto arrows = theme::createUpDownArrows ({ 10, 20, 24, 20 });
    // Inner box (12, 22, 20, 16): centre (22, 30), half-width 5.
    EXPECT_EQ (arrows.getBounds(), juce::Rectangle<float> (17.0f, 22.0f, 10.0f, 16.0f));
    // The probes sit 1.5 px above and below the centre line at y = 30, so each falls in one arrow
    // and the line itself in the gap.
    EXPECT_TRUE (arrows.contains (22.0f, 28.5f));
    EXPECT_FALSE (arrows.contains (22.0f, 30.0f));
    EXPECT_TRUE (arrows.contains (22.0f, 31.5f));
}

TEST (UpDownArrows, NarrowBoxesCollapseToTheCentre)
{
    for (const auto width : { 0, 3, 4 })
    {
        const auto bounds = theme::createUpDownArrows ({ 0, 0, width, 20 }).getBounds();
        EXPECT_EQ (bounds.getWidth(), 0.0f) << width;
        // All three widths give x = 2: the inner width, width - 4, is clamped at zero, so 3 yields
        // 2 + 0 / 2 and not 1.5.
        EXPECT_EQ (bounds.getX(), 2.0f + float (juce::jmax (0, width - 4)) / 2.0f) << width;
    }
}

TEST_F (ThemeStyle, RowBackgroundShowsTheSelection)
{
    // Two rows of one pixel each: the first is filled as selected, the second as unselected.
    juce::Image image (juce::Image::ARGB, 4, 2, true);
    juce::Graphics g (image);
    theme::fillRowBackground (g, { 0.0f, 0.0f, 4.0f, 1.0f }, true);
    theme::fillRowBackground (g, { 0.0f, 1.0f, 4.0f, 1.0f }, false);
    EXPECT_EQ (image.getPixelAt (2, 0), juce::Colour (0xff1565c0));
    EXPECT_EQ (image.getPixelAt (2, 1), juce::Colour (0xff484848));
}

struct LabelCase
{
    const char* what;
    // Bits as the cases combine them: 1 shows the label, 2 goes with the indent in a group, 8
    // aligns right and 16 picks the secondary colour.
    int flags;
    juce::Rectangle<int> bounds;
    bool inGroup;
    // Where the text may lie; empty when nothing is drawn.
    juce::Rectangle<int> textArea;
    juce::uint32 colour;
};

// The label of a row named "Author" in a form of 20 px rows.
void drawAuthorLabel (const PropertiesDisplayStyle& style, juce::Graphics& g, int flags, juce::Rectangle<int> bounds,
                      bool inGroup)
{
    PropertiesDisplay display (nullptr);
    display.setRowHeight (20);
    PropertyEditor item ("Author", flags, nullptr, 0, 0, false);
    // The label bounds may be taller than the 20 px row height set on the display; the tall case
    // relies on the two being separate.
    item.setLabelBounds (bounds);
    style.drawLabel (g, display, item, 0, inGroup);
}

class PropertyLabels : public UiTest, public testing::WithParamInterface<LabelCase>
{
};

TEST_P (PropertyLabels, DrawWhereTheFlagsSay)
{
    const auto& label = GetParam();
    const auto style = theme::createPropertiesDisplayStyle();
    juce::Image image (juce::Image::ARGB, 300, 60, true);
    {
        // The graphics context ends with this block, so drawing is finished before the pixels are
        // read.
        juce::Graphics g (image);
        drawAuthorLabel (*style, g, label.flags, label.bounds, label.inGroup);
    }
    const auto painted = paintedArea (image);
    if (label.textArea.isEmpty())
    {
        EXPECT_TRUE (painted.isEmpty()) << label.what;
        // Nothing was drawn, so there is no colour to compare and the case's colour of 0 goes
        // unused.
        return;
    }
    EXPECT_FALSE (painted.isEmpty()) << label.what;
    EXPECT_TRUE (label.textArea.contains (painted)) << label.what << ": " << painted.toString();
    const auto centre = painted.getCentre();
    // Glyph edges are antialiased and partly transparent. The most opaque pixel on the middle row
    // stands for the text colour, and its alpha is set to 255 before comparing.
    juce::Colour brightest;
    for (int x = painted.getX(); x < painted.getRight(); ++x)
        if (image.getPixelAt (x, centre.y).getAlpha() > brightest.getAlpha())
            brightest = image.getPixelAt (x, centre.y);
    EXPECT_EQ (brightest.withAlpha (juce::uint8 (255)), juce::Colour (label.colour)) << label.what;
}

// Areas follow from the bounds: a plain label in 200 x 20 may use x 4 to 196 and y 2 to 18. The
// grouped one starts at 30 and keeps the right edge at 196, while the right-aligned one must end
// by 192. At 5 px wide no room is left for text, so nothing is drawn.
INSTANTIATE_TEST_SUITE_P (
    Cases, PropertyLabels,
    testing::Values (LabelCase { "unlabelled", 0, { 0, 0, 200, 20 }, false, {}, 0 },
                     LabelCase { "plain", 1, { 0, 0, 200, 20 }, false, { 4, 2, 192, 16 }, 0xffffffff },
                     // A tall label is drawn at the row height (20), not at 40.
                     LabelCase { "tall", 1, { 0, 0, 200, 40 }, false, { 4, 2, 192, 16 }, 0xffffffff },
                     LabelCase {
                         "indented in a group", 1 | 2, { 0, 0, 200, 20 }, true, { 30, 2, 166, 16 }, 0xffffffff },
                     LabelCase { "secondary", 1 | 16, { 0, 0, 200, 20 }, false, { 4, 2, 192, 16 }, 0xffe0e0e0 },
                     LabelCase { "right-aligned", 1 | 8, { 0, 0, 200, 20 }, false, { 2, 2, 190, 16 }, 0xffffffff },
                     LabelCase { "right-aligned, 5 px wide", 1 | 8, { 0, 0, 5, 20 }, false, {}, 0 }));

TEST_F (ThemeStyle, RightAlignedLabelsEndTenPixelsShortOfTheEdge)
{
    const auto style = theme::createPropertiesDisplayStyle();
    juce::Image image (juce::Image::ARGB, 300, 20, true);
    {
        juce::Graphics g (image);
        drawAuthorLabel (*style, g, 1 | 8, { 0, 0, 200, 20 }, false);
    }
    // The tolerance accepts a right edge from 190 to 194, because the last glyph's own side
    // spacing shifts the final painted pixel.
    EXPECT_NEAR (paintedArea (image).getRight(), 192, 2);
}

TEST_F (ThemeStyle, SeparatorsAreDarkGrey)
{
    const auto style = theme::createPropertiesDisplayStyle();
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g (image);
        style->drawBackground (g, { 2, 2, 4, 4 });
    }
    EXPECT_EQ (image.getPixelAt (3, 3), juce::Colour (0xff242424));
    // The filled square covers 2 to 5 on both axes, so (7, 7) must stay untouched.
    EXPECT_EQ (image.getPixelAt (7, 7).getAlpha(), 0);
}
