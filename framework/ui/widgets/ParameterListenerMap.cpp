/*
 * Keeps a list of widgets per parameter index and calls them in the order they were added.
 */
#include "framework/ui/widgets/ParameterListenerMap.h"

#include "framework/ui/widgets/UsesParameters.h"

#include <algorithm>

// Room for ten buckets to start with, not a limit.
ParameterListenerMap::ParameterListenerMap()
    : widgets (10)
{
}

void ParameterListenerMap::add (int parameterIndex, UsesParameters* widget)
{
    widgets[parameterIndex].push_back (widget);
}

void ParameterListenerMap::remove (UsesParameters* widget)
{
    for (auto entry = widgets.begin(); entry != widgets.end();)
    {
        auto& bound = entry->second;
        bound.erase (std::remove (bound.begin(), bound.end(), widget), bound.end());
        // An index left with no widget is dropped; erase returns the next entry, so the loop must
        // not advance again.
        entry = bound.empty() ? widgets.erase (entry) : std::next (entry);
    }
}

void ParameterListenerMap::dispatch (int parameterIndex, float normalisedValue)
{
    const auto found = widgets.find (parameterIndex);

    if (found == widgets.end())
        return;

    // This walks the live list, so a widget must not bind to or leave this index during its call.
    for (auto* widget : found->second)
        widget->parameterChanged (parameterIndex, normalisedValue);
}

int ParameterListenerMap::count (int parameterIndex, const UsesParameters* widget) const
{
    const auto found = widgets.find (parameterIndex);
    return found == widgets.end() ? 0 : int (std::count (found->second.begin(), found->second.end(), widget));
}
