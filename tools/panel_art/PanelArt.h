#pragma once

#include "product/panel/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

// The tape-echo panel's background: a warm, light, flat front plate with
// seats under the knobs, group dividers, the meter recess, screws and a
// vent strip. It is drawn in the panel's own coordinates, so one drawing
// serves every size, and its marks sit where the panel's layout says.
class PanelArt
{
public:
    static constexpr float width = static_cast<float> (panel_layout::plateWidth);
    static constexpr float height = static_cast<float> (panel_layout::plateHeight);

    // A picture of the panel `pixelHeight` pixels high, as wide as the
    // panel's proportions ask.
    static juce::Image render (int pixelHeight);

private:
    static void paint (juce::Graphics& g);
    static void paintScrew (juce::Graphics& g, juce::Point<float> centre, float slotAngle);
};
