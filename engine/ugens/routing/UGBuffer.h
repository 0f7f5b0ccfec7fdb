#pragma once

#include "engine/Module.h"

// The entry point of host audio: the engine copies a host input channel into
// this module's output buffer before the chains run. With silence detection
// on, a slice of exact zeros is flagged silent, so that everything behind it
// can skip its work.
class UGBuffer : public Module
{
public:
    static constexpr int typeId = 6;

    UGBuffer();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
    // Without detection a slice only leaves the flags as the reset made them.
    bool idles() const noexcept override { return ! silenceDetection; }

private:
    float* output = nullptr;
    bool silenceDetection = false;
};
