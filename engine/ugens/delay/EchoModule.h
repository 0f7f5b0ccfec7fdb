#pragma once

#include "engine/Module.h"
#include "engine/ugens/delay/DelayRing.h"

// A self-contained echo: the line is fed with input 0 plus its own delayed
// output times the gain on input 2, and the output is the delayed signal
// alone. Input 1 plus the value is the delay time (ms). The recirculation is
// linear: a gain of magnitude 1 or more does not decay. While the ring is
// known to be clear and input 0 is silent the output is silent and nothing
// is computed; until a ring exists the output is silent too.
class EchoModule : public Module
{
public:
    static constexpr int typeId = 20;

    EchoModule();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void setSampleRate (float sampleRate) override;
    void handleMessage (const EngineMessage& message) noexcept override;
    int configure (const void* record) override;
    void reset() noexcept override;

    // Direct access to the ring: allocate it for a rate, read its buffer,
    // length and the write position at the start of the slice.
    DelayRing& getRing() noexcept { return ring; }

private:
    float delayInSamples (float milliseconds) const noexcept { return ring.toSamples (milliseconds + value); }
    // Reading comes before writing, so a delay of 0 returns the sample
    // written one ring length earlier.
    float echo (float in, float delay, float gain) noexcept
    {
        const float delayed = ring.read (delay);
        ring.write (delayed * gain + in);
        ring.advance();
        return delayed;
    }

    DelayRing ring;
    float value = 0.0f;
    const float* input = nullptr;
    const float* delayTime = nullptr;
    const float* gain = nullptr;
    float* output = nullptr;
    int inputStride = 0;
    int delayStride = 0;
    int gainStride = 0;
};
