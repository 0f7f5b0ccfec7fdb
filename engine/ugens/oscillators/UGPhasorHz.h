#pragma once

#include "engine/Module.h"

// A phase that climbs from 0 toward 1 at the frequency in Hz on input 0 and
// wraps. Output 0 is the phase, output 1 the increment per sample.
//
// Audio thread only (see Module).
class UGPhasorHz : public Module
{
public:
    static constexpr int typeId = 16;

    UGPhasorHz();

    void bindPorts() override;
    bool prepare() noexcept override;
    // Off a loop the prepare decides from the input's flags alone; on one it
    // also starts the slice's tick routine over.
    Again preparesAgain() const noexcept override { return inFeedbackLoop ? Again::never : Again::idle; }
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void setSampleRate (float sampleRate) override;
    void handleMessage (const EngineMessage&) noexcept override {}
    // A constant rate gives the same increment, slice after slice.
    bool keepsOutput (int output) const noexcept override { return output == 1 && outputs.isConstant (1); }

private:
    using TickRoutine = void (UGPhasorHz::*)() noexcept;

    void updateIncrement (float frequency) noexcept;
    void processConstant (int numSamples) noexcept;
    void processVarying (int numSamples) noexcept;
    void tickFirstConstant() noexcept;
    void tickHeld() noexcept;
    void tickVarying() noexcept;
    void writeAndAdvance() noexcept;

    TickRoutine tickRoutine = &UGPhasorHz::tickVarying;
    float phase = 0.0f;
    float increment = 0.0f;
    const float* input = nullptr;
    float* phaseOut = nullptr;
    float* incrementOut = nullptr;
    int stride = 0;
    float lastFrequency = -100.0f;
    float inverseSampleRate = 0.0f;
};
