#include "product/panel/PanelLayout.h"
#include "support/UiTest.h"
#include "tests/support/ResourceFiles.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace testing_resources;

namespace
{
juce::Image loadImage (const juce::String& name)
{
    return juce::ImageFileFormat::loadFrom (resourceFile ("plugin", name));
}

// A filmstrip's frames, each its own file in the size's folder, side by side
// in one image; null when a frame is missing or not square at the size.
juce::Image loadFilmstrip (const char* folder, int frameSize)
{
    juce::Image strip (juce::Image::ARGB, 256 * frameSize, frameSize, true);
    juce::Graphics g (strip);
    for (int frame = 0; frame < 256; ++frame)
    {
        const auto image = loadImage (juce::String (folder) + "/" + juce::String (frame) + ".png");
        if (image.getBounds() != juce::Rectangle<int> (0, 0, frameSize, frameSize) || ! image.hasAlphaChannel())
            return {};
        g.drawImageAt (image, frame * frameSize, 0);
    }
    return strip;
}

// Pixels of a frame that are opaque and clearly reddish: the value arc.
int countArcPixels (const juce::Image& strip, int frame)
{
    const int size = strip.getHeight();
    int count = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const auto c = strip.getPixelAt (frame * size + x, y);
            if (c.getAlpha() > 200 && c.getRed() > c.getGreen() + 80)
                ++count;
        }
    return count;
}

struct FilmstripCase
{
    const char* name;
    int frameSize;
};

class Filmstrip : public ::testing::TestWithParam<FilmstripCase>
{
};

TEST_P (Filmstrip, HoldsTwoHundredFiftySixSquareFramesFromMinimumToMaximum)
{
    const auto strip = loadFilmstrip (GetParam().name, GetParam().frameSize);
    ASSERT_TRUE (strip.isValid()) << GetParam().name;

    // The value arc grows with the frame: none at the minimum, all of it at the maximum.
    EXPECT_EQ (countArcPixels (strip, 0), 0);
    int previous = 0;
    for (const int frame : { 32, 96, 160, 224, 255 })
    {
        const int arc = countArcPixels (strip, frame);
        EXPECT_GT (arc, previous) << "frame " << frame;
        previous = arc;
    }
    // The corners lie outside the knob and stay transparent.
    EXPECT_EQ (strip.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (strip.getPixelAt (strip.getWidth() - 1, strip.getHeight() - 1).getAlpha(), 0);
}

INSTANTIATE_TEST_SUITE_P (AllSizes, Filmstrip,
                          ::testing::Values (FilmstripCase { "rotary--sm", 32 }, FilmstripCase { "rotary--md", 64 },
                                             FilmstripCase { "rotary--lg", 128 }, FilmstripCase { "rotary--xl", 256 }));

TEST (PanelBitmaps, BackgroundsKeepThePanelProportionsUpToFourfoldZoom)
{
    const char* names[] = { "background--sm.png", "background--md.png", "background--lg.png", "background--xl.png" };
    int previousHeight = 0;
    for (const char* name : names)
    {
        const auto image = loadImage (name);
        ASSERT_TRUE (image.isValid()) << name;
        EXPECT_GT (image.getHeight(), previousHeight) << name;
        EXPECT_NEAR (image.getWidth(), image.getHeight() * 484.0 / 158.0, 1.0) << name;
        previousHeight = image.getHeight();
    }
    // The panel is 158 units high in a body shown 1.584 times larger, at a zoom of up to 4.
    EXPECT_GE (previousHeight, static_cast<int> (158 * 1.584 * 4));

    const auto plain = loadImage ("background.png");
    ASSERT_TRUE (plain.isValid());
    EXPECT_EQ (plain.getBounds(), juce::Rectangle<int> (0, 0, 484, 158));
    EXPECT_EQ (plain.getPixelAt (250, 60).getAlpha(), 255);
}

TEST (PanelBitmaps, ShadowIsASoftBlobInTheKnobShadowBox)
{
    const auto shadow = loadImage ("rotary_shadow.png");
    ASSERT_TRUE (shadow.isValid());
    EXPECT_NEAR (static_cast<double> (shadow.getWidth()) / shadow.getHeight(), 62.0 / 51.0, 0.01);
    const auto centre = shadow.getPixelAt (shadow.getWidth() * 23 / 62, shadow.getHeight() * 24 / 51);
    EXPECT_EQ (centre.getAlpha(), 255);
    EXPECT_EQ (shadow.getPixelAt (shadow.getWidth() - 1, 0).getAlpha(), 0);
}

// The art paints its marks where the panel's layout says, which the panel's
// tests check against the controls.
TEST (PanelBitmaps, TheMarksLieWhereTheLayoutPutsThem)
{
    using namespace panel_layout;
    const auto image = loadImage ("background--xl.png");
    ASSERT_TRUE (image.isValid());
    const auto scale = static_cast<float> (image.getHeight()) / static_cast<float> (plateHeight);
    const auto at = [&] (float x, float y)
    { return image.getPixelAt (static_cast<int> (x * scale), static_cast<int> (y * scale)); };
    const juce::Colour plate { 0xffe7e2d7 };

    for (const float x : dividerXs)
    {
        const auto line = at (x - 0.5f * dividerHighlight, 0.5f * (dividerTop + dividerBottom));
        EXPECT_FALSE (coloursNear (line, plate, 6)) << "the divider at " << x;
        EXPECT_TRUE (coloursNear (at (x, dividerBottom + 2.0f), plate, 2)) << "below the divider at " << x;
        EXPECT_TRUE (coloursNear (at (x - 3.0f, 0.5f * (dividerTop + dividerBottom)), plate, 2)) << x;
        EXPECT_TRUE (coloursNear (at (x + 3.0f, 0.5f * (dividerTop + dividerBottom)), plate, 2)) << x;
    }

    // Between the closest wells, the plate shows.
    const auto dialCentreY = static_cast<float> (knobY + dialSize / 2);
    EXPECT_TRUE (coloursNear (at (0.5f * static_cast<float> (mixX + dialSize + volumeX), dialCentreY), plate, 2));
    EXPECT_FALSE (coloursNear (at (static_cast<float> (volumeX) + 0.5f, dialCentreY), plate, 2)) << "the well";

    // The housing reaches the logo's right edge and no further.
    EXPECT_LT (at (housing.right() - 0.5f, housing.centreY()).getBrightness(), 0.7f);
    EXPECT_LT (at (housing.x + 0.5f, housing.centreY()).getBrightness(), 0.7f);
    EXPECT_TRUE (coloursNear (at (housing.right() + 1.0f, housing.centreY()), plate, 2));
    EXPECT_TRUE (coloursNear (at (housing.x - 1.0f, housing.centreY()), plate, 2));
}
}
