#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One labelled row of the properties form, as its label drawing sees it.
struct PropertyLabel
{
    // Bits of the row's flags that the label drawing reads.
    enum Flags
    {
        labelled = 1,
        extraIndent = 2,
        emphasis = 4,
        rightAligned = 8,
        secondary = 16
    };

    juce::String name;
    int flags = 0;
    juce::Rectangle<int> bounds;
    // The form's row height, used for labels taller than 30 px.
    int rowHeight = 0;
};

// How the properties form draws its labels and its separators: the style of
// the preset manager's properties pane. It holds its three fonts and
// nothing else.
class PropertiesDisplayStyle
{
public:
    PropertiesDisplayStyle();

    void drawLabel (juce::Graphics& g, const PropertyLabel& label, bool inGroup) const;
    void drawBackground (juce::Graphics& g, const juce::Rectangle<int>& area) const;

private:
    juce::Font normalFont;
    juce::Font smallFont;
    juce::Font emphasisFont;
};
