#pragma once

#include "engine/Module.h"

// A constant output, set by Value messages; silent while within 1e-6 of 0.
class UGStatic : public Module
{
public:
    static constexpr int typeId = 10;

    UGStatic();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    float value = 0.0f;
    float* out = nullptr;
};
