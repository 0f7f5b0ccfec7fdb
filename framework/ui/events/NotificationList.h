#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The listener list of the toolkit's own components. Listeners are not
// owned; one registered twice is called twice.
//
// A pass calls the listeners present when it began, in order, re-reading
// each slot so that a listener removed by an earlier callee is skipped and
// one added during the pass waits for the next pass. Removal during a pass
// only clears the slots, so that indices stay put for every pass in
// progress; the outermost pass squeezes the cleared slots out when it ends.
// A pass allocates nothing.
//
// Message thread only: no lock.
template <typename ListenerType>
class NotificationList
{
public:
    void add (ListenerType* listener) { entries.push_back (listener); }

    // Takes away every occurrence.
    void remove (ListenerType* listener)
    {
        if (depth == 0)
        {
            entries.erase (std::remove (entries.begin(), entries.end(), listener), entries.end());
            return;
        }

        for (auto& entry : entries)
        {
            if (entry == listener)
            {
                entry = nullptr;
                compactionPending = true;
            }
        }
    }

    bool contains (const ListenerType* listener) const noexcept
    {
        return listener != nullptr && std::find (entries.begin(), entries.end(), listener) != entries.end();
    }

    // Slots, including the ones cleared during a pass in progress.
    std::size_t size() const noexcept { return entries.size(); }

    template <typename Call>
    void call (Call&& call)
    {
        callChecked ([] { return false; }, call);
    }

    // For a list whose owner a callee may delete: `ownerGone` is asked after
    // every call, and once it answers true the pass stops without touching
    // the list again.
    template <typename OwnerGone, typename Call>
    void callChecked (OwnerGone&& ownerGone, Call&& call)
    {
        ++depth;
        const auto count = entries.size();

        try
        {
            for (std::size_t i = 0; i < count; ++i)
            {
                if (auto* listener = entries[i])
                {
                    call (*listener);

                    if (ownerGone())
                        return;
                }
            }
        }
        catch (...)
        {
            if (! ownerGone())
                endPass();
            throw;
        }

        endPass();
    }

private:
    void endPass() noexcept
    {
        if (--depth == 0 && compactionPending)
        {
            compactionPending = false;
            entries.erase (std::remove (entries.begin(), entries.end(), nullptr), entries.end());
        }
    }

    std::vector<ListenerType*> entries;
    int depth = 0;
    bool compactionPending = false;
};
