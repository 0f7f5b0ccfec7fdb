#pragma once

#include "engine/Module.h"
#include "engine/PitchToFrequency.h"
#include "engine/ugens/oscillators/SuperOscWaveform.h"

// The engine's audio-rate oscillator: falling sawtooth, sine, pulse of
// variable width or triangle (message Shape) at a pitch in engine units
// (input 0), with a hard-sync input (1), a pulse-width input (2), the audio
// output (0) and a hard-sync output (1), both syncs with sub-sample timing.
// Jumps of value and slope are band-limited through SuperOscWaveform's
// correction ring. Audio thread only; the shared tables are read-only.
class UGSuperOsc : public Module
{
public:
    static constexpr int typeId = 35;

    UGSuperOsc() noexcept;

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void setSampleRate (float rate) override;
    void handleMessage (const EngineMessage& message) noexcept override;

    const SuperOscWaveform& getWaveform() const noexcept { return waveform; }

private:
    using ProcessRoutine = void (UGSuperOsc::*) (int) noexcept;
    using TickRoutine = void (UGSuperOsc::*)() noexcept;

    template <int Shape, bool Sync>
    void renderSample (float inc) noexcept;
    template <int Shape, bool Sync>
    void processByRuns (int numSamples) noexcept;
    template <int Shape, bool Sync>
    void processPerSample (int numSamples) noexcept;
    template <int Shape, bool Sync>
    void tickSteady() noexcept;
    template <int Shape>
    void tickRestart() noexcept;

    template <int Shape>
    void restartIfPending (float inc, bool fromTick) noexcept;
    float increment (float pitch) noexcept;
    int shapeIndex() const noexcept;
    TickRoutine steadyTickRoutine() const noexcept;

    static const ProcessRoutine processRoutines[4][2][2];
    static const TickRoutine steadyTickRoutines[4][2];
    static const TickRoutine restartTickRoutines[4];

    const float* pitchIn = nullptr;
    const float* syncIn = nullptr;
    const float* widthIn = nullptr;
    float* audioOut = nullptr;
    float* syncOut = nullptr;
    int pitchStride = 0;
    int syncStride = 0;
    int widthStride = 0;
    ProcessRoutine processRoutine = nullptr;
    TickRoutine tickRoutine = nullptr;
    SuperOscWaveform waveform;
    bool restartPending = true;
    bool pitchConstant = false;
    int shape = SuperOscWaveform::sawtooth;
    float cachedPitch = -9999.999f;
    float cachedIncrement = 0.000001f;
    float sampleRate = 0.0f;
    int runLeft = 0;
    float runIncrement = 0.0f;
    PitchToFrequencyFunction pitchFunction = nullptr;
};
