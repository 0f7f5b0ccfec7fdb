/*
 * Gives the tracker to one press at a time: begin claims it only from idle, end frees it only for
 * its holder.
 */
#include "framework/ui/widgets/MouseSourceTracker.h"

bool MouseSourceTracker::begin (int sourceIndex, Type sourceType) noexcept
{
    if (source != idle)
        return false;

    source = sourceIndex;
    type = sourceType;
    return true;
}

bool MouseSourceTracker::end (int sourceIndex, Type sourceType) noexcept
{
    if (! isSameSource (sourceIndex, sourceType))
        return false;

    source = idle;
    return true;
}
