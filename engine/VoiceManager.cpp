/*
 * Keeps the per-voice rows: a release marks and stamps a row, freeing wipes it, and counting reads
 * only the atomic states. Relaxed access is enough because the count uses no other field of the
 * row.
 */
#include "engine/VoiceManager.h"

#include <algorithm>

VoiceManager::VoiceManager (int n)
    : numVoices (std::max (0, n)),
      maxVoices (numVoices),
      rows (new Row[static_cast<std::size_t> (numVoices)])
{
}

VoiceManager::~VoiceManager() = default;

bool VoiceManager::isVoiceInUse (int i) const noexcept
{
    return isValidVoice (i) && rows[i].state.load (std::memory_order_relaxed) != free;
}

void VoiceManager::markReleased (int i) noexcept
{
    if (! isValidVoice (i))
        return;
    rows[i].state.store (released, std::memory_order_relaxed);
    // Stamps rise with each call, so of two released voices the lower stamp is the earlier
    // release; voiceKey is left as it was.
    rows[i].releaseStamp = nextReleaseStamp++;
}

void VoiceManager::freeVoice (int i) noexcept
{
    if (! isValidVoice (i))
        return;
    Row& row = rows[i];
    row.state.store (free, std::memory_order_relaxed);
    row.voiceKey = -1;
    row.releaseStamp = -1;
    row.associationA = -1;
    row.associationB = -1;
    row.slot = -1;
}

int VoiceManager::countActiveVoices() const noexcept
{
    int count = 0;
    for (int i = 0; i < numVoices; ++i)
        if (rows[i].state.load (std::memory_order_relaxed) != free)
            ++count;
    return count;
}

void VoiceManager::limitVoicesPerStart (int k) noexcept
{
    for (int i = 0; i < numVoices; ++i)
    {
        Row& row = rows[i];
        const auto state = row.state.load (std::memory_order_relaxed);
        // With k = 2, a released row in slot 2 loses its associations and slot, while slots 0 and
        // 1 and any playing row keep theirs.
        if (row.slot >= k && (state == free || state == released))
        {
            row.associationA = -1;
            row.associationB = -1;
            row.slot = -1;
        }
    }
}

int VoiceManager::getReleaseStamp (int i) const noexcept
{
    return isValidVoice (i) ? rows[i].releaseStamp : -1;
}
