#pragma once

#include "engine/Module.h"

#include <cstdint>

// White noise in -1 .. 1 from a 32-bit linear congruential generator. Each
// instance takes its seed from a process-wide counter, so instances differ
// and the sequences depend only on the order in which they were created.
class UGNoise : public Module
{
public:
    static constexpr int typeId = 9;
    static constexpr std::uint32_t firstSeed = 1647348u;

    UGNoise();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    float nextSample() noexcept;

    std::uint32_t state;
    float* out = nullptr;
    bool audioRate = true;
};
