/*
 * Keeps performed actions in a list with a cursor and moves that cursor as actions are added,
 * undone and redone. Undo and redo step the cursor first and then run the action through
 * applyAndMark, so the modified flag is judged by the new position. The answers of canUndo and
 * canRedo are stored, so each path that moves the cursor must also update them.
 */
#include "framework/core/actions/ActionHistory.h"

#include "framework/core/actions/MeldableAction.h"
#include "framework/presets/ModifiedFlag.h"

#include <juce_core/juce_core.h>

namespace
{
// Turns a throw into false, so an action that throws leaves the modified flag alone, just as one
// that returns false.
template <typename Operation>
bool succeeds (Operation&& operation)
{
    try
    {
        return operation();
    }
    catch (...)
    {
        return false;
    }
}
}

ActionHistory::ActionHistory (ModifiedFlag& flag, Clock millisecondCounter)
    : modifiedFlag (flag),
      clock (millisecondCounter ? std::move (millisecondCounter) : Clock (&juce::Time::getMillisecondCounter))
{
}

void ActionHistory::add (std::shared_ptr<AbstractAction> action, bool meld)
{
    const auto now = clock();

    // Adding after an undo drops the undone entries: with 5 entries and the cursor at 3, entries 3
    // and 4 go and the new action becomes entry 3. No meld is tried on this path.
    if (cursor != entries.size())
    {
        entries.erase (entries.begin() + static_cast<std::ptrdiff_t> (cursor), entries.end());
    }
    else if (meld
             && ! entries.empty()
             // A difference of unsigned counters stays right across the
             // counter's wrap after 49 days.
             && static_cast<std::uint32_t> (now - lastAddTime) <= meldWindowMilliseconds)
    {
        auto* newest = entries.back()->asMeldable();
        const auto* later = action->asMeldable();
        if (newest != nullptr && later != nullptr && newest->canMeldWith (*later))
        {
            newest->meld (*later);
            // Restarting the window at each meld keeps a long drag in one entry while its steps
            // are at most 500 ms apart.
            lastAddTime = now;
            rewindIndex = 0;
            refreshFlags();
            return;
        }
    }

    entries.push_back (std::move (action));
    cursor = entries.size();
    lastAddTime = now;
    rewindIndex = 0;
    undoable = true;
    redoable = false;
}

void ActionHistory::undo()
{
    if (cursor == 0)
        return;

    applyAndMark (*entries[--cursor], true);

    refreshFlags();
}

void ActionHistory::redo()
{
    if (cursor == entries.size())
        return;

    applyAndMark (*entries[cursor++], false);

    refreshFlags();
}

void ActionHistory::clear()
{
    entries.clear();
    cursor = 0;
    rewindIndex = 0;
    undoable = false;
    redoable = false;
}

int ActionHistory::countSinceSaved() const noexcept
{
    return static_cast<int> (entries.size()) - static_cast<int> (snapshotCursor);
}

void ActionHistory::savePosition()
{
    snapshot = entries;
    snapshotCursor = cursor;
    snapshotRewindIndex = rewindIndex;
}

void ActionHistory::restorePosition()
{
    entries = snapshot;
    // A second restore finds the snapshot emptied while its cursor stays.
    cursor = std::min (snapshotCursor, entries.size());
    rewindIndex = snapshotRewindIndex;
    snapshot.clear();
    refreshFlags();
}

void ActionHistory::rewind (int mode)
{
    if (mode == 0)
    {
        // With the cursor at 3, this stores 3 for mode 1 to return to. An add in between resets it
        // to 0.
        rewindIndex = cursor;
        cursor = 0;
        undoable = false;
        redoable = ! entries.empty();
        return;
    }

    if (mode == 1)
    {
        cursor = rewindIndex;
        rewindIndex = 0;
    }
    refreshFlags();
}

void ActionHistory::applyAndMark (AbstractAction& action, bool undoIt)
{
    if (succeeds ([&] { return undoIt ? action.undo() : action.perform(); }))
        markAfterSuccess (action);
}

void ActionHistory::refreshFlags() noexcept
{
    undoable = cursor != 0;
    redoable = cursor != entries.size();
}

void ActionHistory::markAfterSuccess (const AbstractAction& action)
{
    // At the start of the list nothing is left applied, so the flag is cleared whatever kind of
    // action was undone last.
    if (cursor == 0)
        modifiedFlag.setModified (false);
    else if (action.modifiesDocument())
        modifiedFlag.setModified (true);
}
