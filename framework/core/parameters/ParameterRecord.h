#pragma once

#include "framework/core/parameters/ParameterScale.h"

#include <atomic>

// How ParameterManager::getText words a value: 0 numeric with decimals and
// units, 1 the processor's choice text, 2 the processor's value text; any
// other value gives empty text.
using ParameterTextKind = int;

// One parameter's declaration and current value.
//
// Threads: declared on the message thread before any audio runs. Afterwards
// normalized, hasValue and locked are written by any thread that changes
// parameters (the audio thread included) and read by all; each store is
// followed by a full fence. The other fields do not change once processing
// has started.
struct ParameterRecord
{
    static_assert (std::atomic<float>::is_always_lock_free, "values are set on the audio thread");
    static_assert (std::atomic<bool>::is_always_lock_free, "values are set on the audio thread");

    juce::String id;
    juce::String name;
    bool linked = false;
    int linkGroup = 0;
    int kind = 0;
    std::atomic<bool> hasValue { false };
    std::atomic<float> normalized { 0.0f };
    ParameterScale dspScale = parameterscale::null;
    float dspMin = 0.0f;
    float dspMax = 1.0f;
    ParameterTextKind textKind = 0;
    juce::String units;
    ParameterScale displayScale = parameterscale::null;
    float displayMin = 0.0f;
    float displayMax = 1.0f;
    int decimals = 2;
    float defaultNormalized = 0.0f;
    juce::String ignoredChars;
    std::atomic<bool> locked { false };
};
