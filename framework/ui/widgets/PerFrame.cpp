/*
 * Runs one frame's calls, dropping requests made before it began.
 */
#include "framework/ui/widgets/PerFrame.h"

bool PerFrame::tick()
{
    nextFrameRequested = false;
    listeners.call ([] (Listener& listener) { listener.perFrameUpdate(); });
    return nextFrameRequested;
}
