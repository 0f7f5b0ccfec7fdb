#pragma once

#include "engine/Module.h"

// The sum of four inputs. Each slice picks one of 16 routines by which
// inputs are constant, so that a constant input is read once per call.
class UG4Add : public Module
{
public:
    static constexpr int typeId = 12;

    UG4Add();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    static constexpr int numAddends = 4;
    using BlockRoutine = void (UG4Add::*) (int) noexcept;

    void processSilent (int numSamples) noexcept;
    void processConstant (int numSamples) noexcept;
    // Bit k of ConstantMask set: input k is constant.
    template <unsigned ConstantMask>
    void processPattern (int numSamples) noexcept;

    static const BlockRoutine patternRoutines[1 << numAddends];

    const float* in[numAddends] = {};
    int strides[numAddends] = {};
    float* output = nullptr;
    BlockRoutine blockRoutine = &UG4Add::processSilent;
};
