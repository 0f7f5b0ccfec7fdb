#pragma once

#include "framework/ui/events/NotificationList.h"

#include <vector>

class ParameterReader;

// Polls every parameter of the processor and reports the ones that moved
// since they were last reported. Comparing against the last report, not
// the last read, lets a slow drift in small steps show once it adds up.
//
// Message thread only. The values are written by other threads into the
// parameter model; this only reads them through the reader.
class ParameterMonitor
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void parameterValueChanged (int parameterIndex, float normalisedValue) = 0;
    };

    // Reads every value once, as the starting point.
    explicit ParameterMonitor (ParameterReader& reader);

    // Registers for every parameter; a listener added twice hears twice.
    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    // Reports each value that differs from its last report by 1e-6 or more;
    // true when any did.
    bool poll();

private:
    ParameterReader& reader;
    std::vector<float> reported;
    NotificationList<Listener> listeners;
};
