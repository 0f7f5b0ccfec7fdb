#pragma once

#include "engine/Module.h"
#include "engine/ugens/arithmetic/BinaryCursors.h"
#include "engine/ugens/shared/PreparedFlags.h"

// input 0 − input 1. The value stands in for input 0 while it is unconnected
// (value − input 1), else for an unconnected input 1 (input 0 − value).
class UG2Subtract : public Module
{
public:
    static constexpr int typeId = 13;

    UG2Subtract();

    void bindPorts() override;
    bool prepare() noexcept override;
    // What the prepare decides stands while its inputs' flags do (the key
    // it keeps), or until a message.
    Again preparesAgain() const noexcept override { return Again::idle; }
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    using BlockRoutine = void (UG2Subtract::*) (int) noexcept;

    // Picks the routines and output flags for the slice's input flags and
    // keeps them with the key; out of line, so that a slice whose flags
    // repeat needs no stack frame.
    [[gnu::noinline]] bool decide (std::uint64_t key) noexcept;
    void pickRoutines() noexcept;

    void processSilent (int numSamples) noexcept;
    void processConstantValueMinus1 (int numSamples) noexcept;
    void processConstant0MinusValue (int numSamples) noexcept;
    void processConstantPair (int numSamples) noexcept;
    void processValueMinus1 (int numSamples) noexcept;
    void process0MinusValue (int numSamples) noexcept;
    void processCopyInput0 (int numSamples) noexcept;
    void processPair (int numSamples) noexcept;
    void tickSilent() noexcept;
    // The sample routines are made per input stride, picked by prepare.
    template <bool moves1>
    void tickValueMinus1() noexcept;
    template <bool moves0>
    void tick0MinusValue() noexcept;
    template <bool moves0, bool moves1>
    void tickPair() noexcept;
    static const SampleStep valueMinus1Steps[2];
    static const SampleStep minusValueSteps[2];
    static const SampleStep pairSteps[2][2];

    // Output flags and block routine for one varying input against the value.
    void chooseWithValue (int input, BlockRoutine constantRoutine, BlockRoutine varyingRoutine) noexcept;

    BinaryCursors io;
    PreparedFlags decision;
    float value = 0.0f;
    BlockRoutine blockRoutine = &UG2Subtract::processSilent;
};
