#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

// Decides which voice chains play. Owned by whoever builds the patch; the
// engine keeps only a pointer.
//
// Threads: after the patch is built every call comes from the audio thread
// inside AudioEngine::process, except countActiveVoices, which the message
// thread may call at any time. The per-voice state is therefore an atomic
// read relaxed: the count may be a block old, but it is never torn.
class VoiceManager
{
public:
    static constexpr int maxVoicesPerCall = 5;

    enum State : std::int32_t
    {
        free = 0,
        playing = 1,
        released = 2
    };

    struct VoiceSlot
    {
        int chainIndex;
        int voiceId;
    };

    explicit VoiceManager (int numVoices);
    virtual ~VoiceManager();

    VoiceManager (const VoiceManager&) = delete;
    VoiceManager& operator= (const VoiceManager&) = delete;

    // Writes at most `limit` (never more than maxVoicesPerCall) pairs.
    virtual int allocateVoices (int value, int voiceKey, int limit, VoiceSlot* out) noexcept = 0;
    // Writes at most maxVoicesPerCall chain indexes.
    virtual int findVoices (int voiceKey, int* outChainIndexes) noexcept = 0;

    int getNumVoices() const noexcept { return numVoices; }
    void setMaxVoices (int m) noexcept { maxVoices = m; }
    int getMaxVoices() const noexcept { return maxVoices; }

    bool isVoiceInUse (int i) const noexcept;
    void markReleased (int i) noexcept;
    void freeVoice (int i) noexcept;
    int countActiveVoices() const noexcept;
    void limitVoicesPerStart (int k) noexcept;

    int getReleaseStamp (int i) const noexcept;

protected:
    struct Row
    {
        std::int32_t voiceKey = -1;
        std::int32_t releaseStamp = -1;
        std::int32_t associationA = -1;
        std::int32_t associationB = -1;
        std::int32_t slot = -1;
        std::atomic<std::int32_t> state { free };
        std::int32_t spare = 0;
    };
    static_assert (std::atomic<std::int32_t>::is_always_lock_free, "voice state is read without a lock");

    bool isValidVoice (int i) const noexcept { return i >= 0 && i < numVoices; }

    int numVoices;
    int maxVoices;
    std::unique_ptr<Row[]> rows;
    std::int32_t secondCounter = 1;
    std::int32_t nextReleaseStamp = 1;
};
