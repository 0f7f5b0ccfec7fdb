#include "engine/ugens/oscillators/PhasorMath.h"

namespace phasor
{
float* renderConstant (float* out, float& phase, float increment, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        *out++ = phase;
        phase = advance (phase, increment);
    }
    return out;
}
} // namespace phasor
