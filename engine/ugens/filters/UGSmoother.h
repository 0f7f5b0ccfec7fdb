#pragma once

#include "engine/Module.h"
#include "engine/ugens/shared/UnaryCursors.h"
#include "engine/ugens/shared/UnitMath.h"

// A one-pole low-pass: every sample the output covers the coefficient's
// fraction of its remaining distance to the input (0.075 until a
// SmoothingTime message sets another). Once the input is silent and the
// output has decayed to 0.00004 it falls silent too and costs nothing.
class UGSmoother : public Module
{
public:
    static constexpr int typeId = 8;

    UGSmoother();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
    void reset() noexcept override;

private:
    // The 1e-8 keeps the state off denormals; a constant input therefore
    // settles 1e-8 / coefficient above itself.
    float next (float y, float x) const noexcept { return y + (x - y) * coefficient + unitmath::denormalGuard; }

    UnaryCursors io;
    float state = 0.0f;
    float coefficient = 0.075f;
    float lastOutput = 0.0f;
};
