#pragma once

#include <unordered_map>
#include <vector>

class UsesParameters;

// Fans a reported parameter change out to the widgets bound to that
// parameter index. Widgets are not owned; each leaves the map when it is
// destroyed (UsesParameters does that).
//
// Message thread only.
class ParameterListenerMap
{
public:
    ParameterListenerMap();

    // A widget added twice for one index is called twice.
    void add (int parameterIndex, UsesParameters* widget);

    // Takes away every occurrence under every index, so that no entry of a
    // widget bound twice outlives it.
    void remove (UsesParameters* widget);

    void dispatch (int parameterIndex, float normalisedValue);

    // How many times the widget is bound to the index.
    int count (int parameterIndex, const UsesParameters* widget) const;

private:
    std::unordered_map<int, std::vector<UsesParameters*>> widgets;
};
