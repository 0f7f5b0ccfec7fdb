#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// The presets of a drag out of the preset manager's views, read back from
// the drag text that makePresetDragDescription writes: the first preset's
// location, then per preset its address and "copy" or "move", each on a
// line of its own.
//
// Drag texts reach the tree from anything in the host that drags text, so a
// text that is not exactly of that form is no preset drag at all.
struct PresetDrag
{
    struct Entry
    {
        juce::String url;
        // The view marked it as one that cannot move (a bank program).
        bool copyOnly = false;
    };

    // Empty for a text of any other form, and for one without presets.
    static std::optional<PresetDrag> parse (const juce::String& text);

    juce::String origin;
    std::vector<Entry> entries;
};
