/*
 * An editor for tests whose overrides do no work of their own: they append what they are given to
 * public lists or raise public counters, which a case reads afterwards.
 */
#pragma once

#include "framework/core/processor/TestProcessor.h"
#include "framework/editor/EditorBase.h"

#include <utility>
#include <vector>

// A product panel that records what the shell passes down to it.
class TestEditor : public EditorBase
{
public:
    explicit TestEditor (PluginCore& core, Options options = {})
        : EditorBase (&core, core.getLogger(), options)
    {
        restoreUiScale();
    }

    bool handleProductCommand (int commandId, int) override
    {
        // The command is only noted; the answer is false whatever its number.
        productCommands.push_back (commandId);
        return false;
    }
    void productParameterChanged (int index, float value) override { changes.emplace_back (index, value); }
    void documentChanged() override { ++documentChanges; }
    void refreshControls() override { ++refreshes; }

    std::vector<int> productCommands;
    std::vector<std::pair<int, float>> changes;
    int documentChanges = 0;
    int refreshes = 0;
};
