#pragma once

#include "engine/Module.h"

// Reports where it runs: output 0 is the index of its chain (−2 global,
// −1 output, n voice chain n), output 1 the voice that chain plays.
class UGChainState : public Module
{
public:
    static constexpr int typeId = 30;

    UGChainState();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    float* chainOutput = nullptr;
    float* voiceOutput = nullptr;
    float chainNumber = 0.0f;
    float voiceNumber = 0.0f;
};
