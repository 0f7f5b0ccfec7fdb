#pragma once

#include "engine/Module.h"

#include <utility>

// Sums up to 32 inputs with unit gain. Silent inputs are left out of the sum
// for the slice, and a routine unrolled for the number of remaining inputs
// does the work in one pass.
class UGMixer : public Module
{
public:
    static constexpr int typeId = 21;
    static constexpr int maxInputs = 32;

    UGMixer();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    using Routine = void (UGMixer::*) (int) noexcept;

    // Refers to the read pointer itself, so that feedback inputs that the
    // engine re-points between ticks are followed.
    struct ActiveInput
    {
        const float** position;
        int stride;
    };

    void skipOutput (int numSamples) noexcept;
    template <int... K>
    void mix (int numSamples) noexcept;
    template <int... N>
    static constexpr auto makeRoutines (std::integer_sequence<int, N...>) noexcept;
    template <int... K>
    static constexpr Routine routineFor (std::integer_sequence<int, K...>) noexcept;

    const float* in[maxInputs] = {};
    float* out = nullptr;
    Routine routine = &UGMixer::skipOutput;
    ActiveInput active[maxInputs] = {};
    int activeCount = 0;
};
