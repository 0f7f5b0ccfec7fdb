#pragma once

#include "framework/core/actions/AbstractAction.h"

// An action that can absorb a later one of its kind, so that a knob drag or
// a run of quick moves ends as one history entry.
class MeldableAction : public AbstractAction
{
public:
    const MeldableAction* asMeldable() const override { return this; }
    MeldableAction* asMeldable() override { return this; }

    virtual bool canMeldWith (const MeldableAction& later) const = 0;
    virtual void meld (const MeldableAction& later) = 0;
};
