#pragma once

#include "framework/core/events/AsyncCallback.h"
#include "framework/core/events/ListenerArray.h"

// Coalescing observer: any thread raises it with trigger(); the message
// thread's timer then calls every listener once. Listeners carry no payload
// and poll the state they care about.
//
// Threads: only the pending flag of AsyncCallback is shared. The listener
// array belongs to the message thread, which registers, removes and notifies.
// Registration follows the rules of Broadcaster. Destroying the broadcaster
// tells no one.
class AsyncBroadcaster : public AsyncCallback
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void asyncBroadcasterChanged (AsyncBroadcaster& source) = 0;
    };

    explicit AsyncBroadcaster (int intervalMilliseconds);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    bool isListening (Listener* listener) const;

    void handleAsyncUpdate() override;

private:
    ListenerArray<Listener> listeners;
};
