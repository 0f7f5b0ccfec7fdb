#pragma once

#include "framework/core/events/ListenerArray.h"

#include <boost/noncopyable.hpp>

// Synchronous observer: broadcast() calls every registered listener at once,
// on the caller's thread. A broadcaster is owned by one thread (the message
// thread, or a thread holding the message-manager lock): registration,
// removal and notification all happen there, so nothing is locked.
// Listeners do not unregister themselves when destroyed; each one removes
// itself from every broadcaster it joined first. Destroying a broadcaster
// tells no one.
class Broadcaster : private boost::noncopyable
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        // The source tells a listener of several broadcasters which one spoke.
        virtual void broadcasterChanged (Broadcaster& source) = 0;
    };

    Broadcaster() = default;
    virtual ~Broadcaster() = default;

    // Appends the listener, even when it is registered already.
    void addListener (Listener* listener);

    // Erases the first entry of the listener; an absent one is ignored.
    void removeListener (Listener* listener);

    bool isListening (Listener* listener) const;
    bool hasListeners() const noexcept;

    void broadcast();

private:
    ListenerArray<Listener> listeners;
};
