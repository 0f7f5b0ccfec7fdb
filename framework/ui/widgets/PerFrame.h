#pragma once

#include "framework/ui/events/NotificationList.h"

// The objects that want a call on every editor frame: meters, indicators,
// animations, the undo and redo buttons. The editor's timer ticks it.
// Listeners may add or remove listeners, themselves included, and may tick
// again from inside their call; a tick allocates nothing.
//
// A listener whose picture is still moving (a meter showing a level, a
// light fading, an animation) asks for the next frame during its call; when
// none asks, the editor may tick less often until one does.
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

    void requestNextFrame() noexcept { nextFrameRequested = true; }

    // Returns whether a listener asked for the next frame during the pass.
    bool tick();

private:
    NotificationList<Listener> listeners;
    bool nextFrameRequested = false;
};
