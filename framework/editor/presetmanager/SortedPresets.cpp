/*
 * Keeps a sorted copy of the found presets in step with their source. A broadcast from the source
 * leads to a rebuild, which copies the whole list, sorts it by the chosen column and then
 * broadcasts in turn, so listeners read the finished order. The constructor only copies, since no
 * column is chosen yet.
 */
#include "framework/editor/presetmanager/SortedPresets.h"

#include "framework/presets/presetfinder/Presets.h"

#include <algorithm>

SortedPresets::SortedPresets (presetfinder::Presets& presetsToSort)
    : presets (presetsToSort)
{
    for (int i = 0; i < presets.size(); ++i)
        sorted.push_back (presets.getPreset (i));
    presets.addListener (this);
}

// The source is still used here, so it must outlive this object.
SortedPresets::~SortedPresets()
{
    presets.removeListener (this);
}

// Until the next rebuild the getters report the new order while the entries still stand in the old
// one.
void SortedPresets::setSortOrder (int columnId, bool sortForwards) noexcept
{
    column = columnId;
    forwards = sortForwards;
}

void SortedPresets::rebuild()
{
    sorted.clear();
    sorted.reserve ((size_t) presets.size());
    for (int i = 0; i < presets.size(); ++i)
        sorted.push_back (presets.getPreset (i));
    if (column != unsorted)
    {
        const auto columnId = column;
        const auto sortForwards = forwards;
        std::sort (sorted.begin(), sorted.end(),
                   [columnId, sortForwards] (const auto& a, const auto& b)
                   { return compare (a, b, columnId, sortForwards); });
    }
    broadcast();
}

bool SortedPresets::compare (const PresetDescriptor& a, const PresetDescriptor& b, int columnId, bool sortForwards)
{
    const auto byText = [sortForwards] (const juce::String& x, const juce::String& y)
    {
        // Character codes of the lower-case forms, not the locale's collation.
        const auto order = x.toLowerCase().compare (y.toLowerCase());
        // Both directions are strict, so equal texts give false either way, as std::sort requires.
        // Negating the forwards result for backwards would break that.
        return sortForwards ? order < 0 : order > 0;
    };
    switch (columnId)
    {
        case nameColumn: return byText (a.name, b.name);
        case authorColumn: return byText (a.author, b.author);
        case modifiedColumn:
        {
            // Forwards: dated from older to newer, then the undated;
            // backwards the exact reverse.
            const auto& first = sortForwards ? a : b;
            const auto& second = sortForwards ? b : a;
            // Backwards, with a dated and b undated, first is b and the result is false, so the
            // undated entry leads. Two undated entries compare as equal.
            if (first.hasFileTime != second.hasFileTime)
                return first.hasFileTime;
            return first.hasFileTime && first.fileTime < second.fileTime;
        }
        default: return false;
    }
}

void SortedPresets::broadcasterChanged (Broadcaster&)
{
    rebuild();
}
