#pragma once

#include "tests/engine/ugens/UGenHarness.h"

#include "engine/PitchToFrequency.h"
#include "engine/ugens/oscillators/UGSuperOsc.h"

#include <cmath>

// Shared set-up of the oscillator tests.
namespace superosctest
{
using W = SuperOscWaveform;

constexpr int oscId = 10;
constexpr float rate = 48000.0f;
constexpr int frames = 1000;
// About 109 Hz: a period of about 440 samples.
constexpr float lowPitch = -0.3f;

inline float incrementFor (float pitch)
{
    return pitchToFrequency (pitch) / rate;
}

inline float frac (float x)
{
    return x - std::floor (x);
}

inline EngineMessage shapeMessage (int shape, int frame = 0, int id = oscId)
{
    return makeShapeMessage (shape).toOutputModule (id).setSampleOffset (frame);
}

// One oscillator with its pitch, sync and width on host inputs 0, 1 and 2
// when asked, else unconnected; outputs on host channels 0 and 1.
struct OscPatch
{
    explicit OscPatch (bool pitchInput = true, bool syncInput = false, bool widthInput = false)
        : patch (3, rate)
    {
        patch.add (UGSuperOsc::typeId, oscId);
        if (pitchInput)
            patch.feed (0, oscId, 0);
        if (syncInput)
            patch.feed (1, oscId, 1);
        if (widthInput)
            patch.feed (2, oscId, 2);
        patch.bind (0, oscId, 0);
        patch.bind (1, oscId, 1);
    }

    UGenHarness patch;
};
} // namespace superosctest
