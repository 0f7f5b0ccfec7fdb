#pragma once

#include <memory>

class AbstractAction;

// Performs undoable actions for buttons, MIDI learn, partsets and the
// document, under the processor's state mutex so that actions never
// interleave with host-state reads and writes.
class ActionHandler
{
public:
    virtual ~ActionHandler() = default;

    // Performs the action and records it; false when it failed or threw.
    virtual bool performUndoable (const std::shared_ptr<AbstractAction>& action, bool allowMeld) = 0;
    // Performs without recording.
    virtual bool perform (const std::shared_ptr<AbstractAction>& action) = 0;
    // Records an action whose effect the caller has already applied.
    virtual void addToHistory (const std::shared_ptr<AbstractAction>& action, bool allowMeld) = 0;
};
