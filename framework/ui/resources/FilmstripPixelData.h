#pragma once

#include "framework/ui/resources/DeferredPixelData.h"

#include <functional>

// A filmstrip kept as separate frames, square and side by side: the strip
// is as wide as all its frames and as high as one. Whoever draws single
// frames (FilmstripFrames) decodes only the frames drawn; the whole strip
// is decoded, frame by frame, only when something reads it as one image.
//
// Threads: as DeferredPixelData; decodeFrame() may be called from any
// thread, since the frame decoder reads only immutable resources.
class FilmstripPixelData : public DeferredPixelData
{
public:
    // The decoder makes one frame from its index; a failure gives a null
    // image, drawn as a transparent frame.
    using FrameDecoder = std::function<juce::Image (int)>;

    FilmstripPixelData (int frameSize, int numFrames, FrameDecoder frameDecoder);

    int getFrameSize() const noexcept { return height; }
    int getNumFrames() const noexcept { return frames; }

    // A new ARGB image of one frame (index limited to the frames there are),
    // never the whole strip; transparent when the frame does not decode.
    juce::Image decodeFrame (int index) const;

    // The strip's pixel data when the image is such a strip, else null.
    static FilmstripPixelData* of (const juce::Image& image);

private:
    static juce::Image frameOf (const FrameDecoder& decode, int size, int index);

    const int frames;
    const FrameDecoder decodeOne;
};
