#include "framework/ui/widgets/MouseSourceTracker.h"

bool MouseSourceTracker::begin (int sourceIndex) noexcept
{
    if (source != idle)
        return false;

    source = sourceIndex;
    return true;
}

bool MouseSourceTracker::end (int sourceIndex) noexcept
{
    if (! isSameSource (sourceIndex))
        return false;

    source = idle;
    return true;
}
