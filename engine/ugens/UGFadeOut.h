#pragma once

#include "engine/Module.h"

// Passes its input while the gate is on and fades it out linearly when the
// gate goes off (15 ms unless a Release message sets another time). With
// voiceManaged set it tells the engine when the fade begins and when it has
// ended. The gain stays where a fade left it until a reset.
//
// Audio thread only (see Module).
class UGFadeOut : public Module
{
public:
    static constexpr int typeId = 4;

    enum State
    {
        closed = 0,
        open = 1,
        fading = 2
    };

    UGFadeOut();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process(int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage(const EngineMessage& message) noexcept override;
    void reset() noexcept override;

private:
    void reportVoice() noexcept;

    float fadeTime = 15.0f;
    float step = 1.0f;
    int state = closed;
    int previousState = closed;
    float gain = 1.0f;
    const float* input = nullptr;
    float* output = nullptr;
    int stride = 0;
};
