/*
 * Holds the last reported value of each parameter, in index order, and compares the reader's
 * values against it on each poll.
 */
#include "framework/ui/widgets/ParameterMonitor.h"

#include "framework/core/util/NumericUtilities.h"
#include "framework/core/parameters/ParameterReader.h"

#include <algorithm>

ParameterMonitor::ParameterMonitor (ParameterReader& parameterReader)
    : reader (parameterReader)
{
    const auto count = reader.getNumParameters();
    reported.reserve (size_t (std::max (count, 0)));

    for (int index = 0; index < count; ++index)
        reported.push_back (reader.getNormalized (index));
}

bool ParameterMonitor::poll()
{
    bool changed = false;

    for (size_t i = 0; i < reported.size(); ++i)
    {
        const auto index = int (i);
        const auto value = reader.getNormalized (index);

        // The stored value stays as it was here, so steps of 0.0000004 add up and are reported on
        // the third poll.
        if (approximatelyEqualFloat (value, reported[i]))
            continue;

        // Stored before the call, so a poll from inside a listener does not report it again.
        reported[i] = value;
        changed = true;
        listeners.call ([index, value] (Listener& listener) { listener.parameterValueChanged (index, value); });
    }

    return changed;
}
