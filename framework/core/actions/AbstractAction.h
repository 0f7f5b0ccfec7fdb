#pragma once

#include <boost/noncopyable.hpp>

class MeldableAction;

// An undoable operation. perform() does or redoes it, undo() reverts it;
// both report failure by returning false (or throwing, which the history
// treats the same). Held by std::shared_ptr wherever it is stored.
class AbstractAction : private boost::noncopyable
{
public:
    virtual ~AbstractAction() = default;

    virtual bool perform() = 0;
    virtual bool undo() = 0;

    // Actions that change no saved state (MIDI mappings) answer false, so
    // they never mark the document modified.
    virtual bool modifiesDocument() const { return true; }

    virtual const MeldableAction* asMeldable() const { return nullptr; }
    virtual MeldableAction* asMeldable() { return nullptr; }
};
