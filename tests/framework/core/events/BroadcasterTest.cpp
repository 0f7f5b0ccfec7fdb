/*
 * Runs one set of registration rules against both the synchronous and the asynchronous
 * broadcaster, then tests what is particular to each. SyncForm and AsyncForm hide the difference
 * behind notify, so the typed fixture can add, remove and notify without knowing which one it
 * holds. A Probe counts its calls and can change the listener list in the middle of a walk through
 * onCall. The timing tests tick the broadcaster by hand, except the last, which lets the real
 * timer run on the message loop.
 */
#include "framework/core/events/AsyncBroadcaster.h"
#include "framework/core/events/Broadcaster.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

namespace
{
// Listens to either form, so that the registration rules run against both.
struct Probe : Broadcaster::Listener, AsyncBroadcaster::Listener
{
    int calls = 0;
    // Untyped, because the two source classes share one record; it serves only to compare
    // addresses.
    const void* lastSource = nullptr;
    std::function<void()> onCall;

    void broadcasterChanged (Broadcaster& source) override { record (&source); }
    void asyncBroadcasterChanged (AsyncBroadcaster& source) override { record (&source); }

    // The count goes up before onCall runs, so a callback can ask which call it is in.
    void record (const void* source)
    {
        ++calls;
        lastSource = source;

        if (onCall)
            onCall();
    }
};

struct SyncForm
{
    Broadcaster source;
    void notify() { source.broadcast(); }
};

// One notification as the message thread's timer delivers it.
struct AsyncForm
{
    // The rules never run the message loop, so the 30 ms timer adds no ticks to the one made by
    // hand in notify.
    AsyncBroadcaster source { 30 };
    void notify()
    {
        source.trigger();
        source.timerCallback();
    }
};

template <typename Form>
class BroadcasterRules : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    Form form;
    Probe first, second, third;

    void add (Probe& probe) { form.source.addListener (&probe); }
    void remove (Probe& probe) { form.source.removeListener (&probe); }
};

using Forms = ::testing::Types<SyncForm, AsyncForm>;
TYPED_TEST_SUITE (BroadcasterRules, Forms);

TYPED_TEST (BroadcasterRules, CallsEveryListenerWithItselfAsSource)
{
    // The base class depends on the type parameter, so its members are found only through this.
    this->add (this->first);
    this->add (this->second);
    this->form.notify();

    EXPECT_EQ (this->first.calls, 1);
    EXPECT_EQ (this->second.calls, 1);
    EXPECT_EQ (this->second.lastSource, &this->form.source);
    EXPECT_TRUE (this->form.source.isListening (&this->first));
    EXPECT_FALSE (this->form.source.isListening (&this->third));
}

TYPED_TEST (BroadcasterRules, ListenerRemovingItselfIsCalledOnce)
{
    this->add (this->first);
    this->first.onCall = [this] { this->remove (this->first); };

    this->form.notify();
    this->form.notify();

    EXPECT_EQ (this->first.calls, 1);
    EXPECT_FALSE (this->form.source.isListening (&this->first));
}

TYPED_TEST (BroadcasterRules, ListenerRemovedByAnEarlierOneIsSkipped)
{
    this->add (this->first);
    this->add (this->second);
    this->add (this->third);
    this->first.onCall = [this] { this->remove (this->second); };

    this->form.notify();

    EXPECT_EQ (this->first.calls, 1);
    EXPECT_EQ (this->second.calls, 0);
    // The second entry vanishes while the walk stands on the first. The third must still get its
    // call and not be passed over because the list became shorter.
    EXPECT_EQ (this->third.calls, 1);
}

TYPED_TEST (BroadcasterRules, ListenerAddedDuringNotificationWaitsForTheNext)
{
    this->add (this->first);
    this->first.onCall = [this]
    {
        this->first.onCall = nullptr;
        this->add (this->second);
    };

    this->form.notify();
    EXPECT_EQ (this->second.calls, 0);

    this->form.notify();
    EXPECT_EQ (this->second.calls, 1);
}

TYPED_TEST (BroadcasterRules, ListenerAddedTwiceIsCalledTwiceAndRemovedOneEntryAtATime)
{
    this->add (this->first);
    this->add (this->first);
    this->form.notify();
    // Two entries give two calls. With one entry removed the next round adds a single call, which
    // makes three.
    EXPECT_EQ (this->first.calls, 2);

    this->remove (this->first);
    this->form.notify();
    EXPECT_EQ (this->first.calls, 3);
    EXPECT_TRUE (this->form.source.isListening (&this->first));

    this->remove (this->first);
    // By now no entry is left, so this removal has to pass without effect.
    this->remove (this->first);
    EXPECT_FALSE (this->form.source.isListening (&this->first));
}

TEST (Broadcaster, WithoutListenersReportsNoneAndReturns)
{
    Broadcaster source;
    EXPECT_FALSE (source.hasListeners());
    source.broadcast();

    Probe probe;
    source.addListener (&probe);
    EXPECT_TRUE (source.hasListeners());
}

TEST (Broadcaster, ExceptionFromListenerPassesOnAndStopsTheWalk)
{
    Broadcaster source;
    Probe thrower, after;
    thrower.onCall = [] { throw std::runtime_error ("listener failed"); };
    source.addListener (&thrower);
    source.addListener (&after);

    EXPECT_THROW (source.broadcast(), std::runtime_error);
    EXPECT_EQ (after.calls, 0);

    // After the exception has left broadcast, the list must still be usable: the thrower can be
    // removed and the next walk reaches the other listener.
    source.removeListener (&thrower);
    source.broadcast();
    EXPECT_EQ (after.calls, 1);
}

class AsyncBroadcasterTiming : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    AsyncBroadcaster source { 30 };
    Probe probe;

    void SetUp() override { source.addListener (&probe); }
    void TearDown() override { source.removeListener (&probe); }
};

TEST_F (AsyncBroadcasterTiming, ManyTriggersFromAnotherThreadCoalesceIntoOneCall)
{
    std::thread audio (
        [this]
        {
            for (int i = 0; i < 200; ++i)
                source.trigger();
        });
    // Joining first puts all 200 triggers before the first tick. That tick takes them together,
    // and the second finds the flag down.
    audio.join();

    source.timerCallback();
    source.timerCallback();

    EXPECT_EQ (probe.calls, 1);
}

TEST_F (AsyncBroadcasterTiming, TriggerDuringTheCallIsDeliveredAtTheNextTick)
{
    probe.onCall = [this]
    {
        // Raises only in the first call, otherwise each tick would cause another. The flag has to
        // be lowered before the listeners are called, or this trigger would be wiped out with the
        // one being delivered. The ticks therefore give 1, 2 and again 2 calls.
        if (probe.calls == 1)
            source.trigger();
    };

    source.trigger();
    source.timerCallback();
    EXPECT_EQ (probe.calls, 1);

    source.timerCallback();
    EXPECT_EQ (probe.calls, 2);

    source.timerCallback();
    EXPECT_EQ (probe.calls, 2);
}

TEST_F (AsyncBroadcasterTiming, NothingIsDeliveredWithoutATrigger)
{
    source.timerCallback();
    EXPECT_EQ (probe.calls, 0);
}

TEST_F (AsyncBroadcasterTiming, OwnTimerDeliversOnTheMessageThread)
{
    source.trigger();
    // 300 ms leaves room for several 30 ms ticks, yet one trigger may produce only one call.
    messageloop::runFor (300);

    EXPECT_EQ (probe.calls, 1);
}
} // namespace
