#pragma once

#include <algorithm>
#include <vector>

// The registration rules shared by the synchronous and asynchronous
// broadcasters. A listener may be registered more than once and is then
// called once per entry. Notification walks a snapshot but re-checks the live
// array before each call, so a listener removed by an earlier callee is
// skipped, and one added during the walk waits for the next notification.
// No lock: one thread registers, removes and notifies.
template <typename ListenerType>
class ListenerArray
{
public:
    void add (ListenerType* listener) { entries.push_back (listener); }

    void remove (ListenerType* listener)
    {
        const auto found = std::find (entries.begin(), entries.end(), listener);

        if (found != entries.end())
            entries.erase (found);
    }

    bool contains (ListenerType* listener) const
    {
        return std::find (entries.begin(), entries.end(), listener) != entries.end();
    }

    bool isEmpty() const noexcept { return entries.empty(); }

    // An exception from a callee leaves the remaining listeners uncalled and
    // passes to the caller; the snapshot is released either way.
    template <typename Call>
    void callEach (Call&& call)
    {
        if (entries.empty())
            return;

        const std::vector<ListenerType*> snapshot (entries);

        for (auto* listener : snapshot)
            if (contains (listener))
                call (*listener);
    }

private:
    std::vector<ListenerType*> entries;
};
