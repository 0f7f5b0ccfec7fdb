#pragma once

#include "engine/Module.h"

// Glides its output in a straight line towards a target set by Value
// messages, taking the rise time (ms) to climb and the fall time to descend,
// whatever the distance. It has no input, so targets arrive only at exact
// sample offsets. Its first slice, and by default the first slice after a
// reset, jumps straight to the target.
//
// Mode 0 is that fixed-time ramp. Any other mode slews at a fixed speed
// instead: the rise or fall time is what a change of 1.0 takes, so a larger
// change takes proportionally longer.
class UGInertiaV : public Module
{
public:
    static constexpr int typeId = 1;

    UGInertiaV();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
    void reset() noexcept override;

private:
    enum State
    {
        idle = 1,
        rising = 2,
        falling = 3
    };

    void reaim() noexcept;

    float riseTime = 1.0f;
    float fallTime = 1.0f;
    float target = 0.0f;
    int mode = 0;
    float distance = 0.0f;
    float step = 0.0f;
    int state = idle;
    float current = 0.0f;
    float* output = nullptr;
    bool resetPending = true;
    bool jumpOnReset = true;
    bool firstSlice = true;
};
