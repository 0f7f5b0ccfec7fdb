/*
 * Serves a strip of square frames in two ways: read as one image, it is decoded whole by the base
 * class with the closure given here; through decodeFrame, one frame is decoded and not kept. Both
 * go through frameOf, which settles size and format.
 */
#include "framework/ui/resources/FilmstripPixelData.h"

// The closure copies the frame decoder, because the base is built before decodeOne takes the
// original by move.
FilmstripPixelData::FilmstripPixelData (int frameSize, int numFrames, FrameDecoder frameDecoder)
    : DeferredPixelData (juce::Image::ARGB, frameSize * numFrames, frameSize,
                         [frameDecoder, frameSize, numFrames]
                         {
                             juce::Image strip (juce::Image::ARGB, frameSize * numFrames, frameSize, true,
                                                juce::SoftwareImageType());
                             juce::Graphics g (strip);
                             // With frames of 40 pixels, index 3 is drawn at x = 120.
                             for (int index = 0; index < numFrames; ++index)
                                 g.drawImageAt (frameOf (frameDecoder, frameSize, index), index * frameSize, 0);
                             return strip;
                         }),
      frames (numFrames),
      decodeOne (std::move (frameDecoder))
{
}

juce::Image FilmstripPixelData::frameOf (const FrameDecoder& decode, int size, int index)
{
    auto frame = decode (index);
    // A null image has width 0, so a failed frame ends here too.
    if (frame.getWidth() != size || frame.getHeight() != size)
        return juce::Image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    return frame.getFormat() == juce::Image::ARGB ? frame : frame.convertedToFormat (juce::Image::ARGB);
}

juce::Image FilmstripPixelData::decodeFrame (int index) const
{
    // With 8 frames, index 9 gives frame 7 and -1 gives frame 0.
    return frameOf (decodeOne, height, juce::jlimit (0, juce::jmax (0, frames - 1), index));
}

FilmstripPixelData* FilmstripPixelData::of (const juce::Image& image)
{
    return dynamic_cast<FilmstripPixelData*> (image.getPixelData());
}
