#include "engine/ugens/PhasorMath.h"

namespace phasor
{
float* renderConstant(float* out, float& phase, float increment, int numSamples) noexcept
{
    if (phase + increment * static_cast<float>(numSamples) < 1.0f)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            *out++ = phase;
            phase += increment;
        }
        if (phase >= 1.0f)
            phase -= 1.0f;
        return out;
    }

    int left = numSamples;
    while (left > 0)
    {
        // The quotient is bounded by the samples left before it is turned
        // into an integer, so a tiny increment cannot overflow the count.
        const float steps = static_cast<float>((1.0f - phase) / increment);
        int length = steps < static_cast<float>(left) ? static_cast<int>(steps) : left;
        if (length < left && phase + increment * static_cast<float>(length) < 1.0f)
            ++length;
        if (length == 0)
            length = 1;
        for (int i = 0; i < length; ++i)
            *out++ = phase + increment * static_cast<float>(i);
        phase += increment * static_cast<float>(length);
        if (phase >= 1.0f)
            phase -= 1.0f;
        left -= length;
    }
    return out;
}
} // namespace phasor
