#pragma once

#include "engine/Module.h"
#include "engine/ugens/arithmetic/BinaryCursors.h"
#include "engine/ugens/shared/PreparedFlags.h"

// input 0 × input 1, or input 0 × the value while input 1 is unconnected.
// A factor within 1e-6 of one is a copy, a factor within 1e-6 of zero (or a
// silent input) a silent output.
class UG2Multiply : public Module
{
public:
    static constexpr int typeId = 7;

    UG2Multiply();

    void bindPorts() override;
    bool prepare() noexcept override;
    // The routines and output flags a prepare picks stand while its inputs'
    // flags do: nothing is left to do each slice.
    Again preparesAgain() const noexcept override { return Again::idle; }
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    using BlockRoutine = void (UG2Multiply::*) (int) noexcept;

    // Picks the routines and output flags for the slice's input flags and
    // keeps them with the key; out of line, so that a slice whose flags
    // repeat needs no stack frame.
    [[gnu::noinline]] bool decide (std::uint64_t key) noexcept;
    void pickRoutines() noexcept;

    void processSilent (int numSamples) noexcept;
    void processConstantPair (int numSamples) noexcept;
    void processConstantWithValue (int numSamples) noexcept;
    void processInput1ScaledBy0 (int numSamples) noexcept;
    void processInput0ScaledBy1 (int numSamples) noexcept;
    void processPair (int numSamples) noexcept;
    [[gnu::target ("avx")]] void processPairWide (int numSamples) noexcept;
    [[gnu::target ("avx")]] void processInput0ScaledBy1Wide (int numSamples) noexcept;
    [[gnu::target ("avx")]] void processWithValueWide (int numSamples) noexcept;
    [[gnu::target ("avx")]] void scaleInput0Wide (float factor, int numSamples) noexcept;
    void processWithValue (int numSamples) noexcept;
    void processCopyInput0 (int numSamples) noexcept;
    void tickSilent() noexcept;
    // The sample routines are made per input stride, picked by prepare.
    template <bool moves0, bool moves1>
    void tickPair() noexcept;
    template <bool moves0, bool moves1>
    void tickPairs (int n) noexcept;
    template <bool moves0>
    void tickWithValue() noexcept;
    static const SampleStep pairSteps[2][2];
    static const SampleStep valueSteps[2];

    BlockRoutine blockRoutine = &UG2Multiply::processSilent;
    BinaryCursors io;
    PreparedFlags decision;
    float value = 0.0f;
};
