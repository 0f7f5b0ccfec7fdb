#pragma once

#include "engine/Module.h"
#include "engine/ugens/shared/PreparedFlags.h"

// Crossfade from A (input 0) to B (input 1): A + w × (B − A), where w is the
// position (input 2) plus an offset (Value messages, 0.5 by default), clamped
// to 0 .. 1. Used as the dry/wet mix with positions -0.5 .. 0.5.
class UGLinearCrossfade : public Module
{
public:
    static constexpr int typeId = 15;

    UGLinearCrossfade();

    void bindPorts() override;
    bool prepare() noexcept override;
    // The routines and output flags a prepare picks stand while its inputs'
    // flags do: nothing is left to do each slice.
    Again preparesAgain() const noexcept override { return Again::idle; }
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
    bool filledOutputs() const noexcept override { return filling && ! inFeedbackLoop; }

private:
    // Strides and output flags for the slice's input flags, kept with the
    // key; out of line, so that a slice whose flags repeat needs no stack
    // frame.
    [[gnu::noinline]] bool decide (std::uint64_t key) noexcept;
    // Every routine but the common blend, out of line, so that the blend
    // needs no stack frame.
    [[gnu::noinline]] void processAny (int numSamples) noexcept;
    [[gnu::always_inline]] inline void blendMoving (float w, int numSamples) noexcept;
    void processConstantPosition (int numSamples) noexcept;
    void processVaryingPosition (int numSamples) noexcept;
    void scale (const float* source, int stride, float weight, int numSamples) noexcept;
    void copy (const float* source, int stride, int numSamples) noexcept;

    const float* inA = nullptr;
    const float* inB = nullptr;
    const float* inPosition = nullptr;
    float* out = nullptr;
    int strideA = 0;
    int strideB = 0;
    int stridePosition = 0;
    float offset = 0.5f;
    // Every input holds one value, so every sample is the same.
    bool filling = false;
    // Both signals move, so neither is silent.
    bool bothMove = false;
    PreparedFlags decision;
};
