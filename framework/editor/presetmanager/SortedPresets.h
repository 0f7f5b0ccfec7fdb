#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/presets/PresetDescriptor.h"

#include <vector>

namespace presetfinder
{
class Presets;
}

// A copy of the found presets in the order of a table column: rebuilt and
// re-sorted from the whole found list on each of its broadcasts, then
// broadcast itself.
//
// Threads: the found presets broadcast on the search thread while it holds
// the message-manager lock, so the copy is rebuilt there with the message
// thread held, and read on the message thread otherwise; no lock of its own.
class SortedPresets : public Broadcaster, public Broadcaster::Listener
{
public:
    // Column ids of the list view's table; 0 leaves the found order.
    enum Column
    {
        unsorted = 0,
        nameColumn = 1,
        authorColumn = 2,
        modifiedColumn = 3
    };

    explicit SortedPresets (presetfinder::Presets& presets);
    ~SortedPresets() override;

    int size() const noexcept { return (int) sorted.size(); }
    // The index must be in range.
    const PresetDescriptor& get (int index) const { return sorted[(size_t) index]; }
    int getSortColumn() const noexcept { return column; }
    bool isSortedForwards() const noexcept { return forwards; }
    const presetfinder::Presets& getFoundPresets() const noexcept { return presets; }

    // Takes effect at the next rebuild.
    void setSortOrder (int columnId, bool sortForwards) noexcept;
    // Copies and sorts the found presets again, then broadcasts.
    void rebuild();

    // True when a sorts ahead of b. Without a secondary key, entries with
    // equal keys come in no particular order.
    static bool compare (const PresetDescriptor& a, const PresetDescriptor& b, int columnId, bool sortForwards);

    void broadcasterChanged (Broadcaster& source) override;

private:
    presetfinder::Presets& presets;
    int column = unsorted;
    bool forwards = false;
    std::vector<PresetDescriptor> sorted;
};
