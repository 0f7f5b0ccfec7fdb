#pragma once

#include "framework/ui/events/NotificationList.h"

// The objects that want a call on every editor frame: meters, indicators,
// animations, the undo and redo buttons. The editor's timer ticks it.
// Listeners may add or remove listeners, themselves included, and may tick
// again from inside their call; a tick allocates nothing.
//
// Message thread only.
class PerFrame
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void perFrameUpdate() = 0;
    };

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void tick();

private:
    NotificationList<Listener> listeners;
};
