/*
 * Keeps two parallel arrays of atomics, a value and a host-set mark per parameter, behind one
 * waiting flag: publish fills them before it raises the flag, and read and noteHostValue turn away
 * a call while it is down.
 */
#include "framework/core/processor/PendingParameterValues.h"

#include <algorithm>
#include <cmath>

void PendingParameterValues::resize (int newCount)
{
    waiting.store (false);
    values = std::make_unique<std::atomic<float>[]> ((size_t) newCount);
    setByHost = std::make_unique<std::atomic<bool>[]> ((size_t) newCount);
    count = newCount;
}

void PendingParameterValues::publish (const std::vector<float>& stateValues) noexcept
{
    if (stateValues.size() != (size_t) count || count == 0)
    {
        withdraw();
        return;
    }

    for (int i = 0; i < count; ++i)
    {
        setByHost[(size_t) i].store (false);
        values[(size_t) i].store (stateValues[(size_t) i]);
    }
    // Raised after the stores, so a reader that finds it newly up finds the new values.
    waiting.store (true);
}

void PendingParameterValues::withdraw() noexcept
{
    // Values and marks stay, so forEachHostValue still works after a withdrawal.
    waiting.store (false);
}

bool PendingParameterValues::read (int index, float& value) const noexcept
{
    if (! isWaiting (index))
        return false;

    value = values[(size_t) index].load();
    return true;
}

void PendingParameterValues::noteHostValue (int index, float value) noexcept
{
    // The parameter model ignores a value that is not a number and clamps
    // the rest: what is kept here must read back the same.
    if (! isWaiting (index) || ! std::isfinite (value))
        return;

    // Stored before its mark; 1.3 is kept as 1.0.
    values[(size_t) index].store (std::clamp (value, 0.0f, 1.0f));
    setByHost[(size_t) index].store (true);
}
