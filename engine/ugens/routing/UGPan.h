#pragma once

#include "engine/Module.h"

// Spreads the signal (input 0) over two outputs by a smoothed position
// (input 1 plus an offset from Value messages, clamped to 0 .. 1):
// output 0 = x × (1 − s²), output 1 = x × (1 − (1 − s)²). Position 0 sends
// everything to output 0, position 1 to output 1.
class UGPan : public Module
{
public:
    static constexpr int typeId = 22;

    UGPan();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    float smoothTowards (float target) noexcept;
    void writePanned (int i, float position) noexcept;
    void processConstantPosition (int numSamples) noexcept;
    void processVaryingPosition (int numSamples) noexcept;

    const float* inSignal = nullptr;
    const float* inPosition = nullptr;
    float* out0 = nullptr;
    float* out1 = nullptr;
    int strideSignal = 0;
    int stridePosition = 0;
    float offset = 0.5f;
    float smoothedPosition = 0.0f;
    float smoothing = 0.005f;
};
