#include "engine/ugens/meters/LevelMeterData.h"

float LevelMeterData::readLevel() const noexcept
{
    std::atomic_thread_fence (std::memory_order_seq_cst);
    return level.load (std::memory_order_relaxed);
}

bool LevelMeterData::readClip() const noexcept
{
    std::atomic_thread_fence (std::memory_order_seq_cst);
    return clip.load (std::memory_order_relaxed);
}

void LevelMeterData::acknowledgeClip() noexcept
{
    clip.store (false, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_seq_cst);
}

void LevelMeterData::publish (float newLevel, bool newClip, bool loadedClip) noexcept
{
    level.store (newLevel, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_seq_cst);
    // A second fence with no store before it would order nothing the first
    // has not; it would only stall the audio thread once more per slice.
    if (newClip != loadedClip)
    {
        clip.store (newClip, std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_seq_cst);
    }
}

void LevelMeterData::clear() noexcept
{
    level.store (0.0f, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_seq_cst);
    clip.store (false, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_seq_cst);
    clipHoldSamples = 0;
}
