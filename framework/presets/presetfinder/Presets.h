#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/presets/PresetDescriptor.h"

#include <vector>

namespace presetfinder
{
// The result list of a preset search, in the order the search delivered its
// entries. The browser's views listen to it.
//
// Threads: owned and read by the message thread. The search thread changes
// it only while it holds the message-manager lock, so the two never touch it
// at once and it needs no lock of its own; listeners run on whichever of the
// two changed it.
class Presets : public Broadcaster
{
public:
    int size() const noexcept;

    // The index must be in range.
    const PresetDescriptor& getPreset (int index) const;

    // No broadcast: the caller repaints or broadcasts itself.
    void removePreset (int index);

    void add (const PresetDescriptor& preset);
    void add (const std::vector<PresetDescriptor>& batch);
    void clear();

private:
    std::vector<PresetDescriptor> items;
};
} // namespace presetfinder
