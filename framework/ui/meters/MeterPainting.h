#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace meters
{
// The footer meters' look: the icon in a cell of at most 22 pixels at the
// left, less the inset on every side, and the text in 0xff202020 in what
// is left, one pixel further right, centred vertically, never shortened.
void paintMeter (juce::Graphics& g, juce::Rectangle<int> area, const juce::Drawable* icon, int iconInset,
                 const juce::Font& font, const juce::String& text);

// The meters' and the tempo's font: the regular face at 11 points.
juce::Font meterFont();

// The drawing stretched over the area less the inset on every side, at
// full opacity; nothing when the drawing is null.
void drawIconInside (juce::Graphics& g, const juce::Drawable* icon, juce::Rectangle<int> area, int inset);
}
