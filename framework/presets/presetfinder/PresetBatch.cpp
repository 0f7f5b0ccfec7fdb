/*
 * Buffers presets in one vector that is reused after each delivery, so 23 presets reach the
 * callback as 10, 10 and 3. The last delivery happens in the destructor, so the callback must
 * outlive the batch.
 */
#include "framework/presets/presetfinder/PresetBatch.h"

namespace presetfinder
{
PresetBatch::PresetBatch (Callback& target)
    : callback (target)
{
    entries.reserve (batchSize);
}

PresetBatch::~PresetBatch()
{
    if (! entries.empty())
        deliver();
}

void PresetBatch::add (const PresetDescriptor& preset)
{
    entries.push_back (preset);
    if (entries.size() >= batchSize)
        deliver();
}

void PresetBatch::deliver()
{
    callback.add (entries);
    entries.clear();
}
} // namespace presetfinder
