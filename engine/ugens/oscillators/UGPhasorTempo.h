#pragma once

#include "engine/Module.h"

// A phasor locked to the host tempo: one period per numerator/denominator of
// a whole note, aligned to the song position. Output 0 is the phase, output 1
// the increment per sample.
//
// Sync mode 0 aligns the phase when playback starts and after a change of
// note value, sample rate or a reset; mode 1 also re-aligns it at every
// block while the transport plays, whenever it is off by 1/32 of a period.
//
// Audio thread only (see Module).
class UGPhasorTempo : public Module
{
public:
    static constexpr int typeId = 18;

    UGPhasorTempo();

    void bindPorts() override;
    int beginBlock() noexcept override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void setSampleRate (float sampleRate) override;
    void handleMessage (const EngineMessage& message) noexcept override;
    void reset() noexcept override;

private:
    void align (double position, double period) noexcept;

    int numerator = 1;
    int denominator = 4;
    double increment = 0.0;
    double phase = 0.0;
    float* phaseOut = nullptr;
    float* incrementOut = nullptr;
    bool wasPlaying = false;
    bool resync = false;
    int syncMode = 0;
    int sliceOffset = 0;
};
