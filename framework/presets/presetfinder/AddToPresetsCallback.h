#pragma once

#include "framework/presets/presetfinder/Callback.h"
#include "framework/presets/presetfinder/Presets.h"

namespace presetfinder
{
// Hands the search thread's batches to the result list under the
// message-manager lock, and broadcasts the list while holding it.
//
// Threads: add() runs on the search thread (or on the message thread, where
// the lock is gained at once). The lock is bound to the calling thread, so a
// stop request ends the wait and the batch is dropped: the message thread
// can wait for the search to end without a deadlock.
class AddToPresetsCallback : public Callback
{
public:
    explicit AddToPresetsCallback (Presets& list);

    void add (const std::vector<PresetDescriptor>& batch) override;

private:
    Presets& presets;
};
} // namespace presetfinder
