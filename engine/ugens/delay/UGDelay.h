#pragma once

#include "engine/Module.h"
#include "engine/ugens/delay/DelayRing.h"

// Delays input 0 by the time on input 1 plus the value (ms), which may
// change from sample to sample; the line is read between samples with
// 4-point cubic interpolation. A delay of 0 passes the sample just written.
// The ring is sized by the maximum delay that configure sets (record type 0)
// and the sample rate; until a ring exists the output is silent. Record
// type 1 makes the line saturate what it writes, for feedback loops whose
// gain may pass 1.
class UGDelay : public Module
{
public:
    static constexpr int typeId = 19;

    UGDelay();

    void bindPorts() override;
    bool prepare() noexcept override;
    Again preparesAgain() const noexcept override { return Again::withSliceWork; }
    bool prepareAgain() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void setSampleRate (float sampleRate) override;
    void handleMessage (const EngineMessage& message) noexcept override;
    int configure (const void* record) override;
    void reset() noexcept override;
    // The line cuts a feedback loop through its signal input while it reads
    // far enough behind.
    bool isReadAheadInput (int input) const noexcept override { return input == 0; }
    int getReadAhead (int maxSamples) noexcept override;
    int getReadAheadInStep (Module& other, int maxSamples) noexcept override;
    void readAhead (int numSamples) noexcept override;
    void writeBehind (int numSamples) noexcept override;

    // Direct access to the ring: allocate it for a rate, read its buffer,
    // length and the write position at the start of the slice.
    DelayRing& getRing() noexcept { return ring; }

private:
    float delayInSamples (float milliseconds) const noexcept { return ring.toSamples (milliseconds + value); }
    int readAheadOf (int maxSamples) const noexcept;
    bool readsAheadAs (const Module& other) const noexcept;
    void tickSilent() noexcept;
    // One routine per pair of input strides, so that a constant input is
    // not moved by a stride of 0 every sample.
    template <bool inputMoves, bool timeMoves>
    void tickRing() noexcept;
    static const SampleStep ringSteps[2][2];

    DelayRing ring;
    float value = 0.0f;
    const float* input = nullptr;
    const float* delayTime = nullptr;
    float* output = nullptr;
    int inputStride = 0;
    int delayStride = 0;
};
