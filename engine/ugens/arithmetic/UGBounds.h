#pragma once

#include "engine/Module.h"
#include "engine/ugens/shared/UnaryCursors.h"

// Clamps its input between a minimum and a maximum (−1 and 1 until messages
// set them). A NaN input gives the minimum.
class UGBounds : public Module
{
public:
    static constexpr int typeId = 26;

    UGBounds();

    void bindPorts() override;
    bool prepare() noexcept override;
    // The flags follow the input's and the bounds, which only messages change.
    Again preparesAgain() const noexcept override { return Again::idle; }
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    static float clamp (float x, float lower, float upper) noexcept;

    UnaryCursors io;
    float maximum = 1.0f;
    float minimum = -1.0f;
};
