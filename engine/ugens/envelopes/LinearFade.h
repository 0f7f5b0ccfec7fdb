#pragma once

#include "engine/Module.h"

// What the fade-in and the fade-out share: one input and one output, a gain
// that moves linearly by a step per sample while fading (the fade time set
// by a message, 15 ms by default), and a silent output while closed. The
// gain stays where a fade left it until a reset puts it back at rest.
//
// Audio thread only (see Module).
class LinearFade : public Module
{
public:
    // The state both fades start in; each names its other states itself.
    static constexpr int closed = 0;

    void bindPorts() override;
    bool prepare() noexcept override;
    void tick() noexcept override;
    void reset() noexcept override;

protected:
    explicit LinearFade (float restingGain);

    // Writes perSample (x) for every input sample x; skips a silent output.
    template <typename PerSample>
    void run (int numSamples, PerSample perSample) noexcept
    {
        if (outputs.isSilent (0))
        {
            ++output;
            input += numSamples * stride;
            return;
        }
        for (int i = 0; i < numSamples; ++i)
        {
            const float x = *input;
            input += stride;
            *output++ = perSample (x);
        }
    }

    float fadeTime = 15.0f;
    float step = 1.0f;
    int state = closed;
    int previousState = closed;
    float gain;

private:
    const float restingGain;
    const float* input = nullptr;
    float* output = nullptr;
    int stride = 0;
};
