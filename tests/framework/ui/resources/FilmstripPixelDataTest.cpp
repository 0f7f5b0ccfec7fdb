/*
 * Checks a strip image whose frames come from a decoder callback. FrameSource supplies the
 * callback and notes the index of each call, so a test can tell which frames were decoded and
 * when. The first test reads single frames through FilmstripFrames before it touches a pixel of
 * the strip, an order it needs because reading the strip decodes it as a whole. The second hands
 * FilmstripFrames an ordinary image.
 */
#include "framework/ui/controls/FilmstripFrames.h"
#include "framework/ui/resources/FilmstripPixelData.h"

#include <gtest/gtest.h>

#include <vector>

// A strip of separate frames decodes only the frames asked for; read as one
// image it is the frames side by side.
namespace
{
struct FrameSource
{
    static constexpr int size = 4;
    std::vector<int> decoded;

    // The callback keeps a pointer to this source, so the source must outlive the strip that calls
    // it.
    FilmstripPixelData::FrameDecoder decoder()
    {
        return [this] (int index) -> juce::Image
        {
            decoded.push_back (index);
            // Frame 2 is 5 by 4 instead of 4 by 4, the wrong size the test expects to come out
            // transparent.
            if (index == 2)
                return juce::Image (juce::Image::ARGB, size + 1, size, true);
            juce::Image frame (juce::Image::RGB, size, size, false);
            frame.clear (frame.getBounds(), colourOf (index));
            return frame;
        };
    }

    // Only red differs between frames: frame 1 has 40, frame 3 has 120.
    static juce::Colour colourOf (int index) { return juce::Colour (juce::uint8 (40 * index), 100, 200); }
};
}

TEST (FilmstripPixelData, FramesDecodeOneByOneAndTheWholeStripOnlyWhenRead)
{
    FrameSource source;
    const juce::Image strip (new FilmstripPixelData (FrameSource::size, 4, source.decoder()));
    ASSERT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 0, 4 * FrameSource::size, FrameSource::size));
    auto* const pixels = FilmstripPixelData::of (strip);
    ASSERT_NE (pixels, nullptr);
    EXPECT_TRUE (source.decoded.empty());

    const auto frames = FilmstripFrames::of (strip);
    EXPECT_EQ (frames->getFrame (3).getPixelAt (1, 1), FrameSource::colourOf (3));
    EXPECT_EQ (frames->getFrame (9).getPixelAt (1, 1), FrameSource::colourOf (3)) << "limited to the last frame";
    EXPECT_EQ (frames->getFrame (3).getFormat(), juce::Image::ARGB);
    // Indices 3, 9 and 3 again led to a single decode.
    EXPECT_EQ (source.decoded, std::vector<int> { 3 });
    EXPECT_EQ (frames->getDecodedFrameCount(), 1);
    EXPECT_FALSE (pixels->isDecoded());

    // A frame of the wrong size is drawn transparent, in the strip as alone.
    EXPECT_EQ (frames->getFrame (2).getPixelAt (1, 1).getAlpha(), 0);
    // x is 1 * 4 + 1 = 5, inside frame 1, which no one has asked for yet.
    EXPECT_EQ (strip.getPixelAt (1 * FrameSource::size + 1, 1), FrameSource::colourOf (1));
    EXPECT_EQ (strip.getPixelAt (2 * FrameSource::size + 1, 1).getAlpha(), 0);
    EXPECT_TRUE (pixels->isDecoded());
}

TEST (FilmstripPixelData, AnOrdinaryStripIsStillCutIntoFrames)
{
    juce::Image strip (juce::Image::ARGB, 2 * FrameSource::size, FrameSource::size, true);
    strip.clear ({ FrameSource::size, 0, FrameSource::size, FrameSource::size }, FrameSource::colourOf (1));
    EXPECT_EQ (FilmstripPixelData::of (strip), nullptr);
    const auto frames = FilmstripFrames::of (strip);
    EXPECT_EQ (frames->getFrame (1).getPixelAt (2, 2), FrameSource::colourOf (1));
    EXPECT_EQ (frames->getFrame (0).getPixelAt (2, 2).getAlpha(), 0);
}
