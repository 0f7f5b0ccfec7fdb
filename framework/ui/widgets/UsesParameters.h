#pragma once

#include <vector>

class ParameterChanger;
class ParameterListenerMap;
class ParameterReader;

// The mix-in of a widget bound to parameters: the widget builder gives it
// the editor's listener map and the processor's changer and reader, then
// the indices it is bound to, and the map calls parameterChanged for each.
class UsesParameters
{
public:
    virtual ~UsesParameters();

    virtual void parameterChanged (int parameterIndex, float normalisedValue);

    void setParameterAccess (ParameterListenerMap* map, ParameterChanger* changer, ParameterReader* reader) noexcept;

    // The first index added becomes the first parameter index, the others
    // follow it; each is added to the listener map. No duplicate check.
    void addIndex (int parameterIndex);
    void addIndices (const std::vector<int>& parameterIndices);

    // -1 when the widget is bound to none.
    int getFirstParameterIndex() const noexcept { return firstIndex; }
    const std::vector<int>& getFurtherParameterIndices() const noexcept { return furtherIndices; }

    ParameterChanger* getParameterChanger() const noexcept { return changer; }
    ParameterReader* getParameterReader() const noexcept { return reader; }

private:
    ParameterListenerMap* listenerMap = nullptr;
    ParameterChanger* changer = nullptr;
    ParameterReader* reader = nullptr;
    int firstIndex = -1;
    std::vector<int> furtherIndices;
};
