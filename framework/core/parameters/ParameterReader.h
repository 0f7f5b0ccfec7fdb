#pragma once

#include <juce_core/juce_core.h>

#include <utility>

// A parameter's lookup key: ordered by the first and then the second number.
using ParameterKey = std::pair<int, int>;

// Read access to the processor's parameters for widgets, partsets and the
// document. Indices count the parameters in declaration order; values are
// normalised to 0..1. Callable from the message thread and host threads: the
// values come straight from the lock-free parameter model.
class ParameterReader
{
public:
    virtual ~ParameterReader() = default;

    virtual int getNumParameters() = 0;
    virtual juce::String getParameterId (int index) = 0;
    virtual float getNormalizedFromText (int index, const juce::String& text) = 0;
    virtual int findParameterByKey (ParameterKey key) = 0;
    virtual ParameterKey getParameterKey (int index) = 0;
    virtual float getNormalized (int index) = 0;
    virtual float getDefaultNormalized (int index) = 0;
    virtual juce::String getParameterText (int index) = 0;
    virtual int getNumSteps (int index) = 0;
    virtual juce::String getChoiceText (int index, int step) = 0;
    virtual juce::String getValueText (int index, float displayValue) = 0;
    virtual juce::String getDecoratedChoiceText (int index, int step) = 0;
    virtual bool isLocked (int index) = 0;
};
