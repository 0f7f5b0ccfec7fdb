/*
 * Checks how the knob chooses and draws its filmstrips, and how a strip is split into frames. Two
 * tests use made-up strips whose pixel colours tell the strip and the frame, so a single painted
 * pixel shows both choices. The last one works on the largest strip in the resources and checks
 * that frames are decoded on demand and kept.
 */
#include "framework/ui/controls/FilmstripFrames.h"
#include "framework/ui/controls/WexRotary.h"

#include "ControlHost.h"
#include "framework/ui/resources/ImageResourceHolder.h"
#include "support/UiTest.h"

namespace
{
// A strip of 256 square frames of the size: frame f is grey level f, and
// its blue channel tells the strips apart.
juce::Image strip (int size)
{
    // The red channel holds the frame number and green stays 0. Blue is size - 1 because 256 does
    // not fit into eight bits; the four sizes give 31, 63, 127 and 255.
    juce::Image image (juce::Image::ARGB, size * WexRotary::numFrames, size, true);
    for (int frame = 0; frame < WexRotary::numFrames; ++frame)
        image.clear ({ frame * size, 0, size, size },
                     juce::Colour::fromRGB (juce::uint8 (frame), 0, juce::uint8 (size - 1)));
    return image;
}

using WexRotaryTest = UiTest;
} // namespace

TEST_F (WexRotaryTest, FilmstripPickedByTheZoomOfAParentTransform)
{
    ControlHost host;
    juce::Component zoomed;
    zoomed.setSize (100, 100);
    auto knob = host.build (std::make_unique<WexRotary>(), { 0 }, &zoomed);
    knob->setSize (48, 70);
    knob->setKnobBounds ({ 0, 0, 48, 48 });
    knob->setFilmstrips ({ strip (32), strip (64), strip (128), strip (256) });

    // The knob is 48 wide, so the zooms need 24, 48, 72, 192 and 384 pixels. The smallest strip
    // that is at least that large is taken, and the largest when none is: 72 takes 128, and 384
    // takes 256.
    for (const auto& [zoom, size] :
         { std::pair { 0.5f, 32 }, { 1.0f, 64 }, { 1.5f, 128 }, { 4.0f, 256 }, { 8.0f, 256 } })
    {
        // The transform is on the parent, so the knob has to take the zoom from the components
        // above it, not only from itself.
        zoomed.setTransform (juce::AffineTransform::scale (zoom));
        EXPECT_EQ (knob->getChosenFilmstripSize(), size) << "zoom " << zoom;
        EXPECT_EQ (paint (*knob).getPixelAt (24, 24).getBlue(), size - 1) << "zoom " << zoom;
    }
}

TEST_F (WexRotaryTest, FrameIsTheValueTimes255)
{
    ControlHost host;
    auto knob = host.build (std::make_unique<WexRotary>(), { 0 });
    knob->setSize (48, 48);
    knob->setKnobBounds ({ 0, 0, 48, 48 });
    knob->setFilmstrips ({ strip (64) });
    knob->setValueTextShown (false);

    // The product is cut off, not rounded: 0.5 * 255 = 127.5 gives 127, and 0.999 * 255 = 254.7
    // gives 254. The last frame appears only at the very end of the range.
    for (const auto& [value, frame] : { std::pair { 0.0f, 0 }, { 0.5f, 127 }, { 0.999f, 254 }, { 1.0f, 255 } })
    {
        host.setFromOutside (0, value);
        EXPECT_EQ (paint (*knob).getPixelAt (24, 24).getRed(), frame) << value;
    }
}

TEST_F (WexRotaryTest, LargestProductStripDecodesOnlyTheFramesDrawnAndIsShared)
{
    const auto xl = ImageResourceHolder::getInstance()->getFilmstrip ("plugin/rotary--xl", 256);
    // 256 frames of 256 pixels side by side, 65536 in all.
    ASSERT_EQ (xl.getWidth(), 65536);
    ASSERT_EQ (xl.getHeight(), 256);

    const auto frames = FilmstripFrames::of (xl);
    // Fetching the strip anew must lead to the same frames object, so knobs with the same strip
    // share what is decoded.
    EXPECT_EQ (FilmstripFrames::of (ImageResourceHolder::getInstance()->getFilmstrip ("plugin/rotary--xl", 256)),
               frames);
    EXPECT_EQ (frames->getNumFrames(), 256);

    const auto& last = frames->getFrame (255);
    // The same address means the second request got the stored frame; the count of one below
    // confirms that nothing else was decoded.
    EXPECT_EQ (&frames->getFrame (255), &last);
    EXPECT_EQ (frames->getDecodedFrameCount(), 1);
    // A frame is an image of its own starting at 0, 0. Its pixel x is found in the strip at 255 *
    // 256 + x, that is from 65280 on.
    ASSERT_EQ (last.getBounds(), juce::Rectangle<int> (0, 0, 256, 256));

    // The whole strip, read as one image, has the same frame in its place.
    for (const auto& [x, y] : { std::pair { 128, 128 }, { 40, 200 }, { 255, 0 } })
        EXPECT_EQ (last.getPixelAt (x, y).getARGB(), xl.getPixelAt (255 * 256 + x, y).getARGB());
}
