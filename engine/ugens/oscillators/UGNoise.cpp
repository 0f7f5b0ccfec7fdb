/*
 * Produces each sample by one multiply-and-add on an integer state that wraps modulo 2^32, then
 * scales that state to a float. The state carries over from slice to slice, so the sequence does
 * not depend on how the samples are divided into slices.
 */
#include "engine/ugens/oscillators/UGNoise.h"

#include <atomic>

namespace
{
// Touched only while patches are built; atomic so that two engines built on
// different threads still never share a seed.
std::atomic<std::uint32_t> seedCounter { UGNoise::firstSeed };
static_assert (std::atomic<std::uint32_t>::is_always_lock_free, "the seed counter is taken without a lock");
} // namespace

UGNoise::UGNoise()
    : state (seedCounter.fetch_add (1u, std::memory_order_relaxed))
{
    numOutputs = 1;
}

void UGNoise::bindPorts()
{
    outputs.bind (0, &out);
}

bool UGNoise::prepare() noexcept
{
    if (audioRate)
        outputs.markAudioRate (0);
    return true;
}

float UGNoise::nextSample() noexcept
{
    state = state * 69069u + 1u;
    if (state == 0xffffffffu)
        state = 0u;
    // Read as signed, 0x80000000 maps to exactly -1, while the largest positive states round up to
    // 1 in the conversion.
    return static_cast<float> (static_cast<std::int32_t> (state)) * (1.0f / 2147483648.0f);
}

void UGNoise::process (int numSamples) noexcept
{
    constexpr int group = 16;
    int i = 0;
    for (; i + group <= numSamples; i += group)
        for (int k = 0; k < group; ++k)
            out[i + k] = nextSample();
    for (; i < numSamples; ++i)
        out[i] = nextSample();
    // The next slice continues writing where this one ended.
    out += numSamples;
}

void UGNoise::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::NoiseAudioRate)
        audioRate = message.getBoolValue();
}
