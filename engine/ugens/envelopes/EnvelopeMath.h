#pragma once

// Time handling shared by the envelope and the fades.
namespace envelope
{
// A time that is negative or not a number counts as 0 ms (an immediate
// segment), so no later length or step can become undefined.
inline float sanitiseTime (float ms) noexcept
{
    return ms > 0.0f ? ms : 0.0f;
}

// Whole samples in a time of ms >= 0 at the given rate; an enormous time is
// held at a billion samples rather than overflowing.
inline int lengthInSamples (float sampleRate, float ms) noexcept
{
    const float samples = sampleRate * ms * 0.001f;
    return samples < 1.0e9f ? static_cast<int> (samples) : 1000000000;
}

// Gain change per sample of a linear fade over ms.
inline float fadeStep (float sampleRate, float ms) noexcept
{
    return ms > 0.0f ? 1.0f / (sampleRate * ms / 1000.0f) : 1.0f;
}
} // namespace envelope
