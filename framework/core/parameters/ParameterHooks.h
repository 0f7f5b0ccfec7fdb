#pragma once

#include <juce_core/juce_core.h>

// What the parameter model needs of the processor that owns it: the engine
// push and the texts the product words itself. The processor core
// implements it by forwarding to its product hooks.
class ParameterHooks
{
public:
    virtual ~ParameterHooks() = default;

    // Called on every thread that changes parameters, the audio thread
    // included: it must neither lock nor allocate.
    virtual void setEngineParameter (int index, int sampleOffset, float dspValue) = 0;
    virtual juce::String getParameterChoiceText (int index, int step) = 0;
    virtual juce::String getParameterValueText (int index, float displayValue) = 0;
    // The step count that text matching works with, as hosts are told it.
    virtual int getNumSteps (int index) = 0;
};
