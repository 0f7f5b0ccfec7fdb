#include "engine/ugens/meters/UGLevelMeter.h"

#include "engine/AudioEngineImpl.h"

#include <cmath>

#include <emmintrin.h>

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

// Eight samples go in at once when none of them reaches full scale or the
// lowest level the group decays through (the level only falls within it):
// the level then takes the same eight products as one sample at a time. A
// group that may hold a new peak or a clip goes one sample at a time.
void UGLevelMeter::process (int numSamples) noexcept
{
    if (data.clipHoldSamples > 0)
        data.clipHoldSamples -= numSamples;

    constexpr float decay = 0.9999f;
    float level = data.level.load (std::memory_order_relaxed);
    const bool loadedClip = data.clip.load (std::memory_order_relaxed);
    bool clip = loadedClip;
    const auto follow = [&] (float sample) noexcept
    {
        const float a = std::abs (sample);
        if (a >= level)
            level = a;
        else
            level *= decay;
        if (a > 1.0f)
        {
            data.clipHoldSamples = static_cast<std::int32_t> (engine->getSampleRate());
            clip = true;
        }
    };
    int i = 0;
    if (stride == 1)
    {
        const __m128 magnitudeBits = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
        for (; i + 8 <= numSamples; i += 8)
        {
            float lowest = level;
            for (int k = 0; k < 7; ++k)
                lowest *= decay;
            const __m128 thresholds = _mm_set1_ps (lowest < 1.0f ? lowest : 1.0f);
            const __m128 first = _mm_and_ps (_mm_loadu_ps (in + i), magnitudeBits);
            const __m128 second = _mm_and_ps (_mm_loadu_ps (in + i + 4), magnitudeBits);
            if (_mm_movemask_ps (_mm_or_ps (_mm_cmpge_ps (first, thresholds), _mm_cmpge_ps (second, thresholds))) == 0)
            {
                level = lowest * decay;
                continue;
            }
            for (int k = 0; k < 8; ++k)
                follow (in[i + k]);
        }
    }
    for (; i < numSamples; ++i)
        follow (in[i * stride]);
    in += numSamples * stride;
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
