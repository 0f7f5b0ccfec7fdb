#include "framework/ui/widgets/PerFrame.h"

void PerFrame::tick()
{
    listeners.call ([] (Listener& listener) { listener.perFrameUpdate(); });
}
