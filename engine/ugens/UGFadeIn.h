#pragma once

#include "engine/Module.h"

// Silences its input until a gate-on, then opens it with a linear fade
// (15 ms unless an Attack message sets another time). Once open it stays
// open until a reset closes the gain again.
//
// Audio thread only (see Module).
class UGFadeIn : public Module
{
public:
    static constexpr int typeId = 3;

    enum State
    {
        closed = 0,
        fading = 1,
        open = 2
    };

    UGFadeIn();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process(int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage(const EngineMessage& message) noexcept override;
    void reset() noexcept override;

private:
    float fadeTime = 15.0f;
    float step = 1.0f;
    int state = closed;
    int previousState = closed;
    float gain = 0.0f;
    const float* input = nullptr;
    float* output = nullptr;
    int stride = 0;
};
