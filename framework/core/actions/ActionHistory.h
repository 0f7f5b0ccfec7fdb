#pragma once

#include "framework/core/actions/AbstractAction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ModifiedFlag;

// The processor's undo and redo list. Entries before the cursor are done,
// entries from it on are undone. It keeps the document's modified flag in
// step with undo and redo, and holds one snapshot of its position for the
// preset browser's cancel.
//
// Threads: no lock of its own. It is used on the message thread, or on the
// program-change loader while that holds the message-manager lock; the
// processor holds its state mutex around actions, undo and redo.
class ActionHistory
{
public:
    using Clock = std::function<std::uint32_t()>;

    // Changes added within this many milliseconds of the last add or meld
    // may meld into the newest entry.
    static constexpr std::uint32_t meldWindowMilliseconds = 500;

    explicit ActionHistory (ModifiedFlag& modifiedFlag, Clock millisecondCounter = {});

    // Records an action that the caller has already performed.
    void add (std::shared_ptr<AbstractAction> action, bool meld);
    void undo();
    void redo();
    bool canUndo() const noexcept { return undoable; }
    bool canRedo() const noexcept { return redoable; }
    void clear();

    // Entries added since the browse snapshot (all of them when none was taken).
    int countSinceSaved() const noexcept;
    void savePosition();
    void restorePosition();

    // Mode 0 moves the cursor to the start without undoing (the caller has
    // restored the values itself); mode 1 returns to where mode 0 left.
    void rewind (int mode);

    void applyAndMark (AbstractAction& action, bool undoIt);
    void refreshFlags() noexcept;

    int size() const noexcept { return static_cast<int> (entries.size()); }
    int cursorIndex() const noexcept { return static_cast<int> (cursor); }

private:
    void markAfterSuccess (const AbstractAction& action);

    ModifiedFlag& modifiedFlag;
    Clock clock;
    bool undoable = false;
    bool redoable = false;
    std::vector<std::shared_ptr<AbstractAction>> entries;
    std::size_t cursor = 0;
    std::size_t rewindIndex = 0;
    std::vector<std::shared_ptr<AbstractAction>> snapshot;
    std::size_t snapshotCursor = 0;
    std::size_t snapshotRewindIndex = 0;
    std::uint32_t lastAddTime = 0;
};
