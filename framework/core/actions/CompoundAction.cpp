/*
 * Runs its members in list order and undoes them in reverse, rolling back the ones already handled
 * when one fails. Melding pairs members by position, so two compounds combine only when every pair
 * can.
 */
#include "framework/core/actions/CompoundAction.h"

void CompoundAction::add (std::shared_ptr<AbstractAction> member)
{
    members.push_back (std::move (member));
}

void CompoundAction::insert (std::size_t position, std::shared_ptr<AbstractAction> member)
{
    members.insert (members.begin() + static_cast<std::ptrdiff_t> (position), std::move (member));
}

bool CompoundAction::perform()
{
    for (std::size_t k = 0; k < members.size(); ++k)
    {
        if (! members[k]->perform())
        {
            // The failing member itself is not undone: if member 2 fails, members 1 and 0 are
            // undone, in that order.
            while (k-- > 0)
                members[k]->undo();
            return false;
        }
    }
    return true;
}

bool CompoundAction::undo()
{
    for (std::size_t k = members.size(); k-- > 0;)
    {
        if (! members[k]->undo())
        {
            // If member 1 of 4 cannot be undone, members 2 and 3 are performed again in forward
            // order.
            for (std::size_t redo = k + 1; redo < members.size(); ++redo)
                members[redo]->perform();
            return false;
        }
    }
    return true;
}

bool CompoundAction::canMeldWith (const MeldableAction& later) const
{
    const auto* other = dynamic_cast<const CompoundAction*> (&later);
    if (other == nullptr || other->members.size() != members.size())
        return false;

    for (std::size_t i = 0; i < members.size(); ++i)
    {
        const auto* mine = members[i]->asMeldable();
        const auto* theirs = other->members[i]->asMeldable();
        if (mine == nullptr || theirs == nullptr || ! mine->canMeldWith (*theirs))
            return false;
    }
    return true;
}

void CompoundAction::meld (const MeldableAction& later)
{
    // Nothing is checked here, so canMeldWith must have returned true for the same action first.
    const auto& other = dynamic_cast<const CompoundAction&> (later);
    for (std::size_t i = 0; i < members.size(); ++i)
        members[i]->asMeldable()->meld (*other.members[i]->asMeldable());
}
