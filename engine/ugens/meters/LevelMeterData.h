#pragma once

#include <atomic>
#include <cstdint>

// The reading of one UGLevelMeter, shared between threads.
// Ownership: the audio thread writes level, clip and clipHoldSamples (and
// alone reads clipHoldSamples); the message thread reads level and clip and
// may store false into clip to acknowledge a clip. Every store is followed by
// a full fence and the reader polls; nobody locks.
struct LevelMeterData
{
    std::atomic<float> level { 0.0f };
    std::atomic<bool> clip { false };
    std::int32_t clipHoldSamples = 0;

    // Reader side (message thread).
    float readLevel() const noexcept;
    bool readClip() const noexcept;
    void acknowledgeClip() noexcept;

    // Writer side (audio thread). publish stores clip only when it differs
    // from loadedClip, the value read at the start of the slice, so that an
    // acknowledgement made meanwhile is not overwritten by a stale true.
    void publish (float newLevel, bool newClip, bool loadedClip) noexcept;
    void clear() noexcept;
};

static_assert (std::atomic<float>::is_always_lock_free, "the meter level must be a plain word");
static_assert (std::atomic<bool>::is_always_lock_free, "the clip flag must be a plain byte");
static_assert (sizeof (std::atomic<float>) == 4 && sizeof (std::atomic<bool>) == 1,
               "the meter fields keep their 32-bit and 8-bit widths");
