/*
 * Appends a batch and broadcasts once for all of it, or drops the batch when the wait for the lock
 * is broken off.
 */
#include "framework/presets/presetfinder/AddToPresetsCallback.h"

#include <juce_events/juce_events.h>

namespace presetfinder
{
AddToPresetsCallback::AddToPresetsCallback (Presets& list)
    : presets (list)
{
}

void AddToPresetsCallback::add (const std::vector<PresetDescriptor>& batch)
{
    const juce::MessageManagerLock lock (juce::Thread::getCurrentThread());
    if (! lock.lockWasGained())
        return;

    presets.add (batch);
    presets.broadcast();
}
} // namespace presetfinder
