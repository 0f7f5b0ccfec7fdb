/*
 * Forwards registration and notification to the listener array, so a listener may add or remove
 * listeners, itself included, from inside broadcasterChanged() without upsetting the walk.
 */
#include "framework/core/events/Broadcaster.h"

void Broadcaster::addListener (Listener* listener)
{
    listeners.add (listener);
}

void Broadcaster::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

bool Broadcaster::isListening (Listener* listener) const
{
    return listeners.contains (listener);
}

bool Broadcaster::hasListeners() const noexcept
{
    return ! listeners.isEmpty();
}

void Broadcaster::broadcast()
{
    listeners.callEach ([this] (Listener& listener) { listener.broadcasterChanged (*this); });
}
