#pragma once

#include "engine/Module.h"
#include "engine/PitchToFrequency.h"

// A phasor whose frequency comes from a pitch (input 0, through the engine's
// pitch-to-frequency function) and whose phase is hard-synced by input 1:
// when the sync signal falls, as a master phase does when it wraps, the
// phase restarts at the sync value. Output 0 is the phase, output 1 the
// increment per sample.
//
// Audio thread only (see Module).
class UGPhasorTuned : public Module
{
public:
    static constexpr int typeId = 17;

    UGPhasorTuned();

    void bindPorts() override;
    int beginBlock() noexcept override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void setSampleRate (float sampleRate) override;
    void handleMessage (const EngineMessage&) noexcept override {}
    void reset() noexcept override;

private:
    using TickRoutine = void (UGPhasorTuned::*)() noexcept;

    void updateIncrement (float pitch) noexcept;
    void applySync (float sync) noexcept;
    template <bool varyingPitch, bool varyingSync>
    void render (int numSamples) noexcept;
    template <bool varyingPitch, bool varyingSync>
    void tickWith() noexcept;
    void tickFirstConstantPitch() noexcept;
    void tickFirstConstantPitchVaryingSync() noexcept;

    TickRoutine tickRoutine = &UGPhasorTuned::tickWith<true, true>;
    float phase = 0.5f;
    PitchToFrequencyFunction pitchToHz = pitchToFrequency;
    const float* pitchIn = nullptr;
    const float* syncIn = nullptr;
    float* phaseOut = nullptr;
    float* incrementOut = nullptr;
    int pitchStride = 0;
    int syncStride = 0;
    float lastPitch = -100.0f;
    float previousSync = 0.0f;
    float inverseSampleRate = 0.0f;
    float increment = 0.0f;
};
