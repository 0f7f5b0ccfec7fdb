#pragma once

#include <juce_graphics/juce_graphics.h>

// The panel knob: a dark cap with a light pointer on a value arc, drawn as a
// filmstrip of `frameCount` square frames side by side, frame 0 at the
// minimum and the last at the maximum, and the soft shadow the panel puts
// under every knob.
class KnobArt
{
public:
    static constexpr int frameCount = 256;

    static juce::Image renderFilmstrip (int frameSize);

    // The shadow covers the 62 x 51 box the panel stretches it over, 4 units
    // right of and below the knob's 48 x 48 area; `pixelsPerUnit` sets its
    // resolution.
    static juce::Image renderShadow (int pixelsPerUnit);

private:
    static void paintFrame (juce::Graphics& g, float size, float value);
};
