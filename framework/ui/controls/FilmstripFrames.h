#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

// The square frames of one filmstrip (frames side by side, each as wide as
// the strip is high), each cut out once into an image of its own the first
// time it is drawn. The largest strips are far wider than a renderer's
// textures may be, so knobs draw these frames, never the strip. Every knob
// showing the same strip shares one set of frames, and a strip made of
// separate frames (FilmstripPixelData) decodes only the frames drawn.
//
// Message thread only.
class FilmstripFrames
{
public:
    // The frames of the strip, shared while anyone holds them.
    static std::shared_ptr<FilmstripFrames> of (const juce::Image& strip);

    explicit FilmstripFrames (juce::Image strip);

    // The frame size: the strip's height.
    int getFrameSize() const noexcept { return strip.getHeight(); }
    int getNumFrames() const noexcept;

    // Frame index limited to the frames there are; null image for an empty strip.
    const juce::Image& getFrame (int index);

    // How many frames have been made so far.
    int getDecodedFrameCount() const noexcept;

private:
    juce::Image strip;
    std::vector<juce::Image> frames;
};
