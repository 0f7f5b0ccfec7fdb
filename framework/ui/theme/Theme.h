#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class PropertiesDisplayStyle;

// The one colour scheme of the user interface, and drawing helpers that
// several components share. Components name their colours by index here,
// so the look of the whole framework changes in one place.
namespace theme
{
// Palette indices 0 to 16; any other index gives orange, which stands out
// on the dark scheme so a wrong index is seen at once.
juce::Colour getColour (int index);

// The background of a selectable row in the lists and trees.
void fillRowBackground (juce::Graphics& g, const juce::Rectangle<float>& area, bool selected);

// The double arrow, one triangle up above one down, at the right of combo
// boxes and drop-downs. The two leave 2 px free about the centre line.
juce::Path createUpDownArrows (const juce::Rectangle<int>& area);

// The framework's regular and bold typefaces at a size step: 14.5 at step
// 0, doubling every 13 steps.
juce::Font regularFont (int step = 0);
juce::Font boldFont (int step = 0);

// The caller owns the style.
std::unique_ptr<PropertiesDisplayStyle> createPropertiesDisplayStyle();
}
