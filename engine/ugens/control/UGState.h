#pragma once

#include "engine/Module.h"
#include "engine/ugens/control/LinearRamp.h"

// The host transport as signals: 0 tempo (BPM), 1 length of a sixteenth note
// (ms), 2 playing, 3 recording (1 or 0), 4 sample rate (Hz). After a
// SmoothingTime message the first two glide to a new value by that step per
// sample instead of jumping.
class UGState : public Module
{
public:
    static constexpr int typeId = 29;
    static constexpr int numStateOutputs = 5;

    UGState();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
    void reset() noexcept override;

private:
    void writeGliding (int output, float value, LinearRamp& ramp, int numSamples) noexcept;

    float* out[numStateOutputs] = {};
    float tempo = 120.0f;
    float sixteenthMs = 125.0f;
    float playing = 0.0f;
    float recording = 0.0f;
    float sampleRate = 0.0f;
    bool ramping = false;
    bool resetPending = true;
    LinearRamp tempoRamp;
    LinearRamp sixteenthRamp;
};
