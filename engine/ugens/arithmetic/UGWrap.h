#pragma once

#include "engine/Module.h"

// Reduces its input modulo a divisor (message Value, 1 by default); the
// result takes the divisor's sign, so an ever-growing ramp becomes a
// repeating 0..1 phase. A zero divisor passes the input through.
// Audio thread only, like every module.
class UGWrap : public Module
{
public:
    static constexpr int typeId = 23;

    UGWrap() noexcept;

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

    static float wrap (float x, float divisor) noexcept;

private:
    using Routine = void (UGWrap::*) (int) noexcept;

    void processSilent (int numSamples) noexcept;
    void processConstant (int numSamples) noexcept;
    void processVarying (int numSamples) noexcept;

    const float* input = nullptr;
    float* output = nullptr;
    int stride = 0;
    float divisor = 1.0f;
    Routine routine = &UGWrap::processSilent;
};
