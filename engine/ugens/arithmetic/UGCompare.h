#pragma once

#include "engine/Module.h"
#include "engine/ugens/arithmetic/BinaryCursors.h"
#include "engine/ugens/shared/PreparedFlags.h"

#include <array>

// Compares input 0 with input 1 (or with the value while input 1 is
// unconnected) and outputs exactly 1 or 0. Modes: 0 equal within 1e-6,
// 1 not equal, 2 less, 3 greater, 4 less or equal, 5 greater or equal; any
// other mode compares for equality. A NaN makes every mode false except 1.
class UGCompare : public Module
{
public:
    static constexpr int typeId = 31;

    UGCompare();

    void bindPorts() override;
    bool prepare() noexcept override;
    // What the prepare decides stands while its inputs' flags do (the key
    // it keeps), or until a message.
    Again preparesAgain() const noexcept override { return Again::idle; }
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    // Picks the routine and output flags for the slice's input flags and
    // keeps them with the key; out of line, so that a slice whose flags
    // repeat needs no stack frame.
    [[gnu::noinline]] bool decide (std::uint64_t key) noexcept;
    static constexpr int numModes = 6;
    using BlockRoutine = void (UGCompare::*) (int) noexcept;

    template <int Mode>
    void processConstantWithInput1 (int numSamples) noexcept;
    template <int Mode>
    void processConstantWithValue (int numSamples) noexcept;
    template <int Mode>
    void processWithInput1 (int numSamples) noexcept;
    template <int Mode>
    void processWithValue (int numSamples) noexcept;

    // [compares with the value][constant output]
    using RoutineSet = std::array<std::array<BlockRoutine, 2>, 2>;
    template <int Mode>
    static constexpr RoutineSet routinesFor() noexcept
    {
        return { { { { &UGCompare::processWithInput1<Mode>, &UGCompare::processConstantWithInput1<Mode> } },
                   { { &UGCompare::processWithValue<Mode>, &UGCompare::processConstantWithValue<Mode> } } } };
    }
    static const std::array<RoutineSet, numModes> routines;

    BinaryCursors io;
    PreparedFlags decision;
    float value = 0.0f;
    BlockRoutine blockRoutine = &UGCompare::processConstantWithValue<0>;
    int mode = 0;
};
