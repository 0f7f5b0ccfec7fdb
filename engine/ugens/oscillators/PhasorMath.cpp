#include "engine/ugens/oscillators/PhasorMath.h"

namespace phasor
{
namespace
{
// How many of the next steps from `phase` surely stay below 1, so that they
// need no wrap test (at most `limit`). A sum below 1 rounds by at most 2^-25,
// so k steps end at most k × (increment + 2^-25) above the phase.
int stepsBelowOne (float phase, float increment, int limit) noexcept
{
    if (! (phase >= 0.0f && phase < 1.0f && increment >= 0.0f))
        return 0;
    const double room = (1.0 - phase) / (static_cast<double> (increment) + 0x1p-25);
    if (room >= static_cast<double> (limit) + 1.0)
        return limit;
    return room >= 1.0 ? static_cast<int> (room) - 1 : 0;
}
} // namespace

float* renderWrapping (float* out, float& phase, float increment, int numSamples) noexcept
{
    float p = phase;
    int i = 0;
    while (i < numSamples)
    {
        const int end = i + stepsBelowOne (p, increment, numSamples - i);
        p = stepsWithoutWrap (out, p, increment, i, end);
        i = end;
        // The step that may wrap, or every step while the stretch is short.
        if (i < numSamples)
        {
            out[i++] = p;
            p = advance (p, increment);
        }
    }
    phase = p;
    return out + numSamples;
}
} // namespace phasor
