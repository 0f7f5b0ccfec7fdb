#pragma once

#include <juce_core/juce_core.h>

// The curve of a parameter mapping. Values outside 0..6 behave as "null"
// but have no name.
using ParameterScale = int;

namespace parameterscale
{
constexpr ParameterScale null = 0;
constexpr ParameterScale linear = 1;
constexpr ParameterScale squared = 2;
constexpr ParameterScale squareRoot = 3;
constexpr ParameterScale cubed = 4;
constexpr ParameterScale cubeRoot = 5;
constexpr ParameterScale enumerated = 6;

// The step of a normalised value on a stepped scale whose largest step is
// int(max), computed in single precision and truncated.
int stepOf (float normalized, float max) noexcept;

// The value a curve gives for a normalised x over min..max; 0 for "null".
float apply (ParameterScale scale, float normalized, float min, float max) noexcept;

// The inverse of a continuous curve for t, the value's place in its range.
// "null", "linear" and "enum" give t unchanged.
float invert (ParameterScale scale, float t) noexcept;

juce::String name (ParameterScale scale);
}
