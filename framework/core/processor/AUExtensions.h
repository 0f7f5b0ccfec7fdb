#pragma once

#include <juce_core/juce_core.h>

// Parameter details in plain (display) units, as an Audio Unit host asks
// for them; the editor reads the same values.
class AUExtensions
{
public:
    virtual ~AUExtensions() = default;

    virtual float getDisplayMin (int index) = 0;
    virtual float getDisplayMax (int index) = 0;
    virtual float getDefaultPlainValue (int index) = 0;
    virtual juce::String getUnits (int index) = 0;
    virtual juce::String getScaleName (int index) = 0;
    virtual juce::String getChoiceText (int index, int step) = 0;
    virtual float getPlainValue (int index) = 0;
    virtual void setPlainValue (int index, float plain) = 0;
};
