#pragma once

#include "engine/Module.h"

// Turns a phase (input 0, 0..1) into a wave of -1..1: smoothed sawtooth (0),
// parabolic sine (1), triangle (3, the default) or smoothed square (4). The
// smoothed shapes are one-pole lowpasses whose memory is the last output, so
// a change of shape continues from whatever the previous shape produced.
//
// Input 1, when connected, tells whether the wave is used at all: while it
// is silent an unsmoothed shape outputs silence and works out only its last
// sample, which a change to a smoothed shape continues from.
//
// Audio thread only (see Module).
class UGLFO : public Module
{
public:
    static constexpr int typeId = 27;

    enum Shape
    {
        smoothedSaw = 0,
        sine = 1,
        triangle = 3,
        smoothedSquare = 4
    };

    UGLFO();

    void bindPorts() override;
    bool prepare() noexcept override;
    // Use and strides follow from the inputs' flags, the smoothing from messages.
    Again preparesAgain() const noexcept override { return Again::idle; }
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
    // While unused, silent whatever the phase does.
    bool keepsOutputs() const noexcept override { return unused; }
    bool outputsFollow (int i) const noexcept override { return i != 0 || ! unused; }

private:
    using Routine = void (UGLFO::*) (int) noexcept;

    void selectShape (int shape) noexcept;
    void processSmoothedSaw (int numSamples) noexcept;
    void processSine (int numSamples) noexcept;
    [[gnu::target ("avx")]] void processSineWide (int numSamples) noexcept;
    void processTriangle (int numSamples) noexcept;
    void processSmoothedSquare (int numSamples) noexcept;
    void processUnused (int numSamples) noexcept;

    Routine processRoutine = &UGLFO::processTriangle;
    // The unsmoothed shape's value for one phase: all an unused wave works out.
    float (*lastOfUnused) (float) noexcept = nullptr;
    bool smoothed = false;
    bool unused = false;
    const float* input = nullptr;
    const float* use = nullptr;
    float* output = nullptr;
    int stride = 0;
    float lastOutput = 0.0f;
    // The phase of the last unused sample, while lastOutput waits for it.
    float lastPhase = 0.0f;
    bool lastPhasePending = false;
};
