#pragma once

#include "framework/ui/properties/PropertiesDisplay.h"

// How the properties form draws its labels and its separators: the style of
// the preset manager's properties pane. It holds its three fonts and
// nothing else.
class PropertiesDisplayStyle : public PropertiesDisplay::Style
{
public:
    PropertiesDisplayStyle();

    // Bits of a row's flags that the label drawing reads, besides the
    // labelled bit.
    enum Flags
    {
        extraIndent = 2,
        emphasis = 4,
        rightAligned = 8,
        secondary = 16
    };

    void drawLabel (juce::Graphics& g, const PropertiesDisplay& display, const PropertyEditor& item, int rowIndex,
                    bool inGroup) const override;
    void drawBackground (juce::Graphics& g, const juce::Rectangle<int>& area) const override;

private:
    juce::Font normalFont;
    juce::Font smallFont;
    juce::Font emphasisFont;
};
