/*
 * Binds a widget to parameter indices and takes it out of the listener map on destruction, so the
 * map must outlive the widget.
 */
#include "framework/ui/widgets/UsesParameters.h"

#include "framework/ui/widgets/ParameterListenerMap.h"

UsesParameters::~UsesParameters()
{
    if (listenerMap != nullptr)
        listenerMap->remove (this);
}

void UsesParameters::parameterChanged (int, float) {}

void UsesParameters::setParameterAccess (ParameterListenerMap* map, ParameterChanger* parameterChanger,
                                         ParameterReader* parameterReader) noexcept
{
    listenerMap = map;
    changer = parameterChanger;
    reader = parameterReader;
}

void UsesParameters::addIndex (int parameterIndex)
{
    if (firstIndex < 0)
        firstIndex = parameterIndex;
    else
        furtherIndices.push_back (parameterIndex);

    // Without a map the index is only remembered; setting the map later does not add it, so
    // setParameterAccess has to come first.
    if (listenerMap != nullptr)
        listenerMap->add (parameterIndex, this);
}

void UsesParameters::addIndices (const std::vector<int>& parameterIndices)
{
    for (const auto index : parameterIndices)
        addIndex (index);
}
