/*
 * Checks the order and lifetime rules of per-frame listeners and of the notification list. Probes
 * count their calls and run hooks that add, remove, tick again or ask for another frame while a
 * pass is under way. The list tests use a bare struct and put the action into the function given
 * to the pass, where they can also look at the size. Together they cover passes that are nested,
 * that end by an exception, and that outlive the list itself.
 */
#include "framework/ui/events/NotificationList.h"
#include "framework/ui/widgets/PerFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace
{
// A per-frame listener that counts its calls and then runs what the test
// gave it, once per call.
struct Probe : PerFrame::Listener
{
    void perFrameUpdate() override
    {
        // Counted before the hook runs, so a hook can test for 1 to act in its first call only.
        ++calls;
        if (onUpdate)
            onUpdate();
    }

    int calls = 0;
    std::function<void()> onUpdate;
};

// Has no callback of its own: the function given to the list decides what a call does.
struct Callee
{
    int calls = 0;
};
}

TEST (PerFrame, ListenerRemovingItselfIsNotCalledAgainAndTheOthersStillAreOnce)
{
    PerFrame frame;
    Probe first, leaving, last;
    leaving.onUpdate = [&] { frame.removeListener (&leaving); };
    for (auto* probe : { &first, &leaving, &last })
        frame.addListener (probe);

    frame.tick();
    frame.tick();

    EXPECT_EQ (first.calls, 2);
    EXPECT_EQ (leaving.calls, 1);
    EXPECT_EQ (last.calls, 2);
}

TEST (PerFrame, ListenerRemovingALaterOneSkipsItInThatPass)
{
    PerFrame frame;
    Probe remover, removed;
    remover.onUpdate = [&] { frame.removeListener (&removed); };
    // Added first, so that it is called before the listener it removes.
    frame.addListener (&remover);
    frame.addListener (&removed);

    frame.tick();

    EXPECT_EQ (removed.calls, 0);
}

TEST (PerFrame, ListenerAddedDuringAPassIsFirstCalledInTheNext)
{
    PerFrame frame;
    Probe adder, added;
    adder.onUpdate = [&]
    {
        // Without this condition the second tick would add the listener once more.
        if (adder.calls == 1)
            frame.addListener (&added);
    };
    frame.addListener (&adder);

    frame.tick();
    EXPECT_EQ (added.calls, 0);
    frame.tick();
    EXPECT_EQ (added.calls, 1);
}

TEST (PerFrame, NestedTickCallsEveryListenerPresentAndKeepsRemovedSlotsUntilTheOuterPassEnds)
{
    PerFrame frame;
    Probe outer, leaving, last;
    outer.onUpdate = [&]
    {
        // Ticks again from the first call only; without the condition the nested pass would call
        // this hook and recurse without end.
        if (outer.calls == 1)
            frame.tick();
    };
    leaving.onUpdate = [&] { frame.removeListener (&leaving); };
    for (auto* probe : { &outer, &leaving, &last })
        frame.addListener (probe);

    // The nested pass brings outer to 2, leaving to 1 and last to 1. Back in the outer pass,
    // leaving is skipped and last reaches 2.
    frame.tick();

    // The nested pass ran first for the later listeners; the outer one then
    // skipped the listener that left and called the last one again.
    EXPECT_EQ (outer.calls, 2);
    EXPECT_EQ (leaving.calls, 1);
    EXPECT_EQ (last.calls, 2);

    frame.tick();
    EXPECT_EQ (leaving.calls, 1);
    EXPECT_EQ (last.calls, 3);
}

TEST (PerFrame, ListenerAddedTwiceIsCalledTwiceAndRemovedEntirely)
{
    PerFrame frame;
    Probe twice;
    frame.addListener (&twice);
    frame.addListener (&twice);

    frame.tick();
    EXPECT_EQ (twice.calls, 2);

    // Takes out both entries at once, so the next tick leaves the tally at 2.
    frame.removeListener (&twice);
    frame.tick();
    EXPECT_EQ (twice.calls, 2);
}

TEST (NotificationList, CompactsOnlyWhenTheOutermostPassEnds)
{
    NotificationList<Callee> list;
    Callee a, b, c;
    for (auto* callee : { &a, &b, &c })
        list.add (callee);

    std::vector<std::size_t> sizesInNestedPass;
    list.call (
        [&] (Callee& callee)
        {
            ++callee.calls;
            if (&callee != &a)
                return;
            // The nested pass removes b but must not close the gap, as the outer pass is still
            // walking the list. The inner function counts nothing, so the tallies belong to the
            // outer pass.
            list.call (
                [&] (Callee& inner)
                {
                    if (&inner == &b)
                        list.remove (&b);
                });
            // Runs after the nested pass has ended and within the outer one. It still finds 3, as
            // size() counts the emptied slot too.
            sizesInNestedPass.push_back (list.size());
        });

    EXPECT_EQ (sizesInNestedPass, std::vector<std::size_t> { 3 });
    EXPECT_EQ (b.calls, 0);
    EXPECT_EQ (c.calls, 1);
    EXPECT_EQ (list.size(), 2u);
    EXPECT_FALSE (list.contains (&b));
}

TEST (NotificationList, ThrowingListenerEndsThePassAndLeavesTheListUsable)
{
    NotificationList<Callee> list;
    Callee a, b;
    list.add (&a);
    list.add (&b);

    EXPECT_THROW (list.call (
                      [&] (Callee& callee)
                      {
                          // The first callee removes itself and then throws, so the pass ends
                          // before b and the emptied slot has to be dropped while the exception
                          // passes through.
                          list.remove (&callee);
                          throw std::runtime_error ("listener failed");
                      }),
                  std::runtime_error);

    // The pass is over: removal is immediate again and the cleared slot went.
    EXPECT_EQ (list.size(), 1u);
    list.remove (&b);
    EXPECT_EQ (list.size(), 0u);
}

TEST (NotificationList, StopsWithoutTouchingTheListOnceItsOwnerIsGone)
{
    auto list = std::make_unique<NotificationList<Callee>>();
    Callee a, b;
    list->add (&a);
    list->add (&b);

    // The owning pointer is emptied during the pass, so the call goes through a plain one, which
    // must not be used afterwards.
    auto* raw = list.get();
    // The first function tells the pass whether the list is gone. It looks at the owning pointer
    // outside the list, so it can still answer after the list has been destroyed.
    raw->callChecked ([&] { return list == nullptr; },
                      [&] (Callee& callee)
                      {
                          ++callee.calls;
                          list.reset();
                      });

    EXPECT_EQ (a.calls, 1);
    EXPECT_EQ (b.calls, 0);
}

TEST (PerFrame, TickTellsWhetherAListenerAskedForTheNextFrameInThatPass)
{
    PerFrame frame;
    Probe still, moving;
    frame.addListener (&still);
    frame.addListener (&moving);
    EXPECT_FALSE (frame.tick());

    moving.onUpdate = [&] { frame.requestNextFrame(); };
    // One request is enough: the other listener did not ask.
    EXPECT_TRUE (frame.tick());

    // A request lasts one pass, and one made between passes is forgotten.
    moving.onUpdate = nullptr;
    frame.requestNextFrame();
    EXPECT_FALSE (frame.tick());
    // Three ticks give three calls, including those in which the probe had no hook.
    EXPECT_EQ (moving.calls, 3);
}
