/*
 * Forwards the timer's pending update to the registered listeners, passing itself as the source so
 * that a listener registered with several broadcasters can tell which one changed.
 */
#include "framework/core/events/AsyncBroadcaster.h"

AsyncBroadcaster::AsyncBroadcaster (int intervalMilliseconds)
    : AsyncCallback (intervalMilliseconds)
{
}

void AsyncBroadcaster::addListener (Listener* listener)
{
    listeners.add (listener);
}

void AsyncBroadcaster::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

bool AsyncBroadcaster::isListening (Listener* listener) const
{
    return listeners.contains (listener);
}

void AsyncBroadcaster::handleAsyncUpdate()
{
    listeners.callEach ([this] (Listener& listener) { listener.asyncBroadcasterChanged (*this); });
}
