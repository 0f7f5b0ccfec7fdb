/*
 * Keeps search results in a vector in order of arrival, duplicates included. Changing it tells no
 * listener; whoever changes it broadcasts afterwards.
 */
#include "framework/presets/presetfinder/Presets.h"

namespace presetfinder
{
int Presets::size() const noexcept
{
    return static_cast<int> (items.size());
}

// The reference holds only until the list next changes.
const PresetDescriptor& Presets::getPreset (int index) const
{
    return items[static_cast<std::size_t> (index)];
}

void Presets::removePreset (int index)
{
    items.erase (items.begin() + index);
}

void Presets::add (const PresetDescriptor& preset)
{
    items.push_back (preset);
}

void Presets::add (const std::vector<PresetDescriptor>& batch)
{
    items.insert (items.end(), batch.begin(), batch.end());
}

void Presets::clear()
{
    items.clear();
}
} // namespace presetfinder
