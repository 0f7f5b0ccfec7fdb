#pragma once

#include "framework/presets/presetfinder/Callback.h"

#include <vector>

namespace presetfinder
{
// Collects a scanner's entries and hands them on ten at a time, so that the
// message thread is held briefly and rarely. Whatever is left goes out when
// the batch is destroyed, also when a scan stops early.
//
// Threads: a local object of one scanner, on the scanner's thread.
class PresetBatch
{
public:
    static constexpr std::size_t batchSize = 10;

    explicit PresetBatch (Callback& callback);
    ~PresetBatch();

    void add (const PresetDescriptor& preset);

private:
    void deliver();

    Callback& callback;
    std::vector<PresetDescriptor> entries;

    JUCE_DECLARE_NON_COPYABLE (PresetBatch)
};
} // namespace presetfinder
