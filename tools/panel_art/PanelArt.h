#pragma once

#include <juce_graphics/juce_graphics.h>

// The tape-echo panel's background: a warm, light, flat front plate with
// seats under the knobs, group dividers, the meter recess, screws and a
// vent strip. It is drawn in the panel's own 484 x 158 coordinates, so one
// drawing serves every size. At 8 units from the body's left edge the panel
// ends 8 units short of the right one, since the body shows 500 units of
// its width in the editor's 792.
class PanelArt
{
public:
    static constexpr float width = 484.0f;
    static constexpr float height = 158.0f;

    // A picture of the panel `pixelHeight` pixels high, as wide as the
    // panel's proportions ask.
    static juce::Image render (int pixelHeight);

private:
    static void paint (juce::Graphics& g);
    static void paintScrew (juce::Graphics& g, juce::Point<float> centre, float slotAngle);
};
