/*
 * Stands in for a parameter reader in tests, with a plain vector as its whole state. The parameter
 * count and the normalised values come from that vector, so a write to it shows at the next read;
 * the other answers are fixed or derived from the index.
 */
#pragma once

#include "framework/core/parameters/ParameterReader.h"

#include <vector>

// A reader over plain values that the test sets at will.
class FakeParameterReader : public ParameterReader
{
public:
    explicit FakeParameterReader (std::vector<float> initial)
        : values (std::move (initial))
    {
    }

    int getNumParameters() override { return int (values.size()); }
    juce::String getParameterId (int index) override { return "p" + juce::String (index); }
    float getNormalizedFromText (int, const juce::String&) override { return 0.0f; }
    // Finds nothing for any key, including those that getParameterKey hands out.
    int findParameterByKey (ParameterKey) override { return -1; }
    ParameterKey getParameterKey (int index) override { return { index, 0 }; }
    // The index is not checked: it must lie from 0 up to the size of the vector, exclusive.
    float getNormalized (int index) override { return values[size_t (index)]; }
    float getDefaultNormalized (int) override { return 0.0f; }
    juce::String getParameterText (int) override { return {}; }
    int getNumSteps (int) override { return 0; }
    juce::String getChoiceText (int, int) override { return {}; }
    juce::String getValueText (int, float) override { return {}; }
    juce::String getDecoratedChoiceText (int, int) override { return {}; }
    bool isLocked (int) override { return false; }

    std::vector<float> values;
};
