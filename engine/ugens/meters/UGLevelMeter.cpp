#include "engine/ugens/meters/UGLevelMeter.h"

#include "engine/AudioEngineImpl.h"

#include <cmath>

UGLevelMeter::UGLevelMeter()
{
    numInputs = 1;
    isSink = true;
}

void UGLevelMeter::bindPorts()
{
    inputs.bind (0, &in);
}

bool UGLevelMeter::prepare() noexcept
{
    stride = inputs.stride (0);
    return true;
}

void UGLevelMeter::process (int numSamples) noexcept
{
    if (data.clipHoldSamples > 0)
        data.clipHoldSamples -= numSamples;

    float level = data.level.load (std::memory_order_relaxed);
    const bool loadedClip = data.clip.load (std::memory_order_relaxed);
    bool clip = loadedClip;
    for (int i = 0; i < numSamples; ++i)
    {
        const float a = std::abs (*in);
        in += stride;
        if (a >= level)
            level = a;
        else
            level *= 0.9999f;
        if (a > 1.0f)
        {
            data.clipHoldSamples = static_cast<std::int32_t> (engine->getSampleRate());
            clip = true;
        }
    }
    data.publish (level, data.clipHoldSamples > 0 && clip, loadedClip);
}

void UGLevelMeter::handleMessage (const EngineMessage&) noexcept {}

void* UGLevelMeter::getMeterData() noexcept
{
    return &data;
}

void UGLevelMeter::reset() noexcept
{
    data.clear();
}
