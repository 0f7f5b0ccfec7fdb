/*
 * Advances one oscillator phase by a sample at a time and schedules a correction in the ring
 * wherever the naive waveform jumps or bends between two samples. The step functions handle free
 * running, and the sync functions first work out where the old cycle stood when the sync arrived,
 * then start a new one. Event times passed to the ring are ages in samples, counted back from the
 * new sample point. Phase, edge and pulse width persist between calls, so restart has to set them
 * up when a shape begins.
 */
#include "engine/ugens/oscillators/SuperOscWaveform.h"

#include <cmath>

namespace
{
constexpr int high = 0;
constexpr int low = 1;
constexpr int rising = 0;
constexpr int falling = 1;
constexpr float peak = 0.5f;
} // namespace

float SuperOscWaveform::foldWidth (float w, float inc) noexcept
{
    const float lo = inc;
    const float hi = 1.0f - inc;
    if (w >= lo && w <= hi)
        return w;
    const float d = w - lo;
    const float span = hi - lo;
    const float quotient = d / span;
    // At inc 0.5 the interval is the single point 0.5; a NaN or huge width
    // has no meaningful fold. A square wave is the safe answer for all three.
    if (! (span > 0.0f) || ! (std::fabs (quotient) < 1.0e9f))
        return 0.5f;
    // The number of whole spans crossed decides the direction of the reflection. With inc 0.1 and
    // width 0.95, d is 0.85 and span 0.8, so m is 1, r is 0.05 and the result is 0.85, as far
    // below 0.9 as the input was above it.
    const int m = static_cast<int> (quotient);
    float r = d - static_cast<float> (m) * span;
    if (d * span < 0.0f)
        r += span;
    const bool even = m % 2 == 0;
    return (w <= hi && even) || (w > hi && ! even) ? hi - r : lo + r;
}

void SuperOscWaveform::restart (int shape, float inc, float widthInput) noexcept
{
    switch (shape)
    {
        case sawtooth:
            phase = 0.5f - inc;
            ring.insertRamp ((0.5f - inc) / inc, -inc);
            break;
        case pulse:
            // One increment before the cycle start, so that the next step at this increment lands
            // on phase 0. The half step below is the rise from silence to the high level.
            phase = -inc;
            width = foldWidth (widthInput, inc);
            ring.insertStep (0.0f, 0.5f);
            pulseLevel = 0.5f;
            edge = high;
            break;
        case triangle:
            // The next step lands on phase 0.25, where the triangle crosses zero; only its slope
            // starts abruptly, so a ramp is enough.
            phase = 0.25f - inc;
            width = peak;
            ring.insertRamp (0.0f, 2.0f * inc);
            edge = rising;
            break;
        default: phase = 0.0f; break;
    }
}

float SuperOscWaveform::wrapPhase (float p1, float inc, float& syncOut) noexcept
{
    if (p1 < 1.0f)
    {
        phase = p1;
        syncOut = 0.0f;
        return -1.0f;
    }
    // The overshoot divided by the increment is the age of the wrap: p1 1.02 at inc 0.1 leaves
    // phase 0.02 and tau 0.2.
    phase = p1 - 1.0f;
    const float tau = phase / inc;
    // The added threshold keeps a wrap exactly on the sample point, with tau 0, distinct from the
    // 0 that means no wrap.
    syncOut = tau + syncThreshold;
    return tau;
}

float SuperOscWaveform::sawtoothStep (float inc, float& syncOut) noexcept
{
    const float tau = wrapPhase (phase + inc, inc, syncOut);
    if (tau >= 0.0f)
        ring.insertStep (tau, 1.0f);
    return 0.5f - phase;
}

float SuperOscWaveform::sineStep (float inc, float& syncOut) noexcept
{
    // Centring the phase around zero lets one polynomial in the magnitude, multiplied by the
    // signed h, serve both half cycles. At phase 0.25 the product is about 1.
    const float h = phase <= 0.5f ? phase : phase - 1.0f;
    const float a = std::fabs (h);
    const float out = 60.2522f * (a - 0.5f) * (a - 0.924933f) * (a + 0.424933f) * (a * (a + 1.05802f) + 0.436501f)
                      * (a * (a - 2.05802f) + 1.21551f) * h;
    wrapPhase (phase + inc, inc, syncOut);
    return out;
}

void SuperOscWaveform::pulseFall (float tau, float widthInput, float inc) noexcept
{
    ring.insertStep (tau, -1.0f);
    width = foldWidth (widthInput, inc);
    pulseLevel = -0.5f;
    edge = low;
}

float SuperOscWaveform::pulseStep (float inc, float widthInput, float& syncOut) noexcept
{
    const float p1 = phase + inc;
    const bool wasLow = edge == low;
    // The fall is tested on the unwrapped phase, before wrapPhase changes it, so a fall and the
    // following rise can both be placed in one sample.
    if (! wasLow && width <= p1)
        pulseFall ((p1 - width) / inc, widthInput, inc);
    const float tau = wrapPhase (p1, inc, syncOut);
    if (tau < 0.0f)
        return pulseLevel;
    ring.insertStep (tau, 1.0f);
    // The width is fixed here for the whole high part; a change of the input during it waits for a
    // later edge.
    width = foldWidth (widthInput, inc);
    pulseLevel = 0.5f;
    edge = high;
    // Coming from the low state, a narrow cycle may fall again in this sample.
    if (wasLow && phase >= width)
        pulseFall ((phase - width) / inc, widthInput, inc);
    return pulseLevel;
}

float SuperOscWaveform::triangleStep (float inc, float& syncOut) noexcept
{
    const float p1 = phase + inc;
    if (edge == rising)
    {
        float v = 2.0f * p1 - 0.5f;
        if (peak <= p1)
        {
            // The slope turns from 2 * inc to -2 * inc per sample, a change of -4 * inc. With
            // phase 0.48 and inc 0.05, p1 is 0.53, the turn is 0.6 samples old and v becomes 0.44.
            ring.insertRamp ((p1 - peak) / inc, -4.0f * inc);
            edge = falling;
            v = 1.5f - 2.0f * p1;
        }
        const float tau = wrapPhase (p1, inc, syncOut);
        if (tau < 0.0f)
            return v;
        ring.insertRamp (tau, 4.0f * inc);
        edge = rising;
        return 2.0f * phase - 0.5f;
    }
    const float tau = wrapPhase (p1, inc, syncOut);
    if (tau < 0.0f)
        return 1.5f - 2.0f * phase;
    ring.insertRamp (tau, 4.0f * inc);
    // Only at increment 0.5 can the wrapped phase already be past the peak.
    if (phase >= peak)
    {
        ring.insertRamp ((phase - peak) / inc, -4.0f * inc);
        return 1.5f - 2.0f * phase;
    }
    edge = rising;
    return 2.0f * phase - 0.5f;
}

float SuperOscWaveform::sawtoothSync (float inc, float s) noexcept
{
    // n is the phase gained since the sync, and u the phase the old cycle had reached at that
    // instant.
    const float n = inc * (s - syncThreshold);
    const float u = phase + inc - n;
    float w = u;
    if (u >= 1.0f)
    {
        ring.insertStep ((u - 1.0f + n) / inc, 1.0f);
        w = u - 1.0f;
    }
    // The value goes from 0.5 - w to 0.5, a jump of w. Phase 0.6, inc 0.1 and an age of 0.25 give
    // n 0.025, a step of 0.675 and a return value of 0.475.
    ring.insertStep (n / inc, w);
    phase = n;
    return 0.5f - n;
}

float SuperOscWaveform::sineSync (float inc, float s) noexcept
{
    float unused = 0.0f;
    const float out = sineStep (inc, unused);
    // Set after sineStep has produced its sample from the old phase, so the sync is first heard in
    // the next sample.
    phase = inc * (s - syncThreshold);
    return out;
}

float SuperOscWaveform::pulseSync (float inc, float widthInput, float s) noexcept
{
    const float n = inc * (s - syncThreshold);
    const float u = phase + inc - n;
    // A pulse still high at the sync instant needs no step there and keeps its stored width; the
    // other two cases must rise again.
    if (edge == low)
    {
        ring.insertStep (n / inc, 1.0f);
        width = foldWidth (widthInput, inc);
        pulseLevel = 0.5f;
    }
    else if (width <= u)
    {
        ring.insertStep ((u - width + n) / inc, -1.0f);
        // The pulse rises at the sync, or already at the wrap if the old cycle ended before the
        // sync.
        ring.insertStep (u < 1.0f ? n / inc : (u - 1.0f + n) / inc, 1.0f);
        width = foldWidth (widthInput, inc);
        pulseLevel = 0.5f;
    }
    if (n >= width)
        pulseFall ((n - width) / inc, widthInput, inc);
    else
        edge = high;
    phase = n;
    return pulseLevel;
}

float SuperOscWaveform::triangleSync (float inc, float s) noexcept
{
    const float n = inc * (s - syncThreshold);
    const float u = phase + inc - n;
    const float ramp = 4.0f * inc;
    // The naive value at the sync instant, and whether it was falling there.
    float k;
    bool fallingAtSync;
    if (edge == rising && u < peak)
    {
        k = 2.0f * u - 0.5f;
        fallingAtSync = false;
    }
    else if (edge == rising)
    {
        // Adding n turns an age measured back from the sync into one measured back from the sample
        // point, as the ring expects.
        ring.insertRamp ((u - peak + n) / inc, -ramp);
        if (u < 1.0f)
        {
            k = 1.5f - 2.0f * u;
            fallingAtSync = true;
        }
        else
        {
            ring.insertRamp ((u - 1.0f + n) / inc, ramp);
            k = 2.0f * (u - 1.0f) - 0.5f;
            fallingAtSync = false;
        }
    }
    else if (u < 1.0f)
    {
        k = 1.5f - 2.0f * u;
        fallingAtSync = true;
    }
    else
    {
        ring.insertRamp ((u - 1.0f + n) / inc, ramp);
        const float u1 = u - 1.0f;
        fallingAtSync = u1 >= peak;
        if (fallingAtSync)
            ring.insertRamp ((u1 - peak + n) / inc, -ramp);
        k = fallingAtSync ? 1.5f - 2.0f * u1 : 2.0f * u1 - 0.5f;
    }

    // The new cycle starts rising, so the slope changes only if the old one was falling.
    if (fallingAtSync)
        ring.insertRamp (n / inc, ramp);
    // The value jumps from k to -0.5, the triangle's value at phase 0. Falling at phase 0.6 with
    // inc 0.1 and age 0.5, u is 0.65 and k 0.2, so the step is -0.7 and the returned value -0.4.
    ring.insertStep (n / inc, -0.5f - k);
    phase = n;
    if (n >= peak)
    {
        ring.insertRamp ((n - peak) / inc, -ramp);
        edge = falling;
        return 1.5f - 2.0f * n;
    }
    edge = rising;
    return 2.0f * n - 0.5f;
}
