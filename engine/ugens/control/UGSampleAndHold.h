#pragma once

#include "engine/Module.h"

// Takes the signal (input 0) when the trigger (input 1) rises through the
// threshold (Value messages) and holds it. The held value survives an
// ordinary reset and is cleared when the chain is deactivated.
class UGSampleAndHold : public Module
{
public:
    static constexpr int typeId = 25;

    UGSampleAndHold();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
    void resetHeld() noexcept override;

private:
    void sampleOne() noexcept;

    const float* inSignal = nullptr;
    const float* inTrigger = nullptr;
    float* out = nullptr;
    int strideSignal = 0;
    int strideTrigger = 0;
    float held = 0.0f;
    float previousTrigger = 0.0f;
    float threshold = 0.0f;
};
