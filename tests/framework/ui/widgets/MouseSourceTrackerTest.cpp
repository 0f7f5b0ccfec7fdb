/*
 * Checks that one pointer source at a time can hold a press. Calls to begin, end and reset are
 * made in sequence on one tracker, and their results show who holds it.
 */
#include "framework/ui/widgets/MouseSourceTracker.h"

#include <gtest/gtest.h>

TEST (MouseSourceTracker, OnlyTheSourceThatBeganAPressCanEndIt)
{
    MouseSourceTracker tracker;
    EXPECT_TRUE (tracker.isIdle());
    EXPECT_FALSE (tracker.end (0));

    EXPECT_TRUE (tracker.begin (0));
    EXPECT_FALSE (tracker.begin (1));
    // A second begin is refused even for the source that already holds the press.
    EXPECT_FALSE (tracker.begin (0));
    EXPECT_TRUE (tracker.isSameSource (0));
    EXPECT_FALSE (tracker.isSameSource (1));
    EXPECT_FALSE (tracker.end (1));

    EXPECT_TRUE (tracker.end (0));
    EXPECT_TRUE (tracker.isIdle());
    EXPECT_FALSE (tracker.isSameSource (0));

    EXPECT_TRUE (tracker.begin (1));
    // Releases the press without naming its source, so another one can begin at once.
    tracker.reset();
    EXPECT_TRUE (tracker.isIdle());
    EXPECT_TRUE (tracker.begin (0));
}

TEST (MouseSourceTracker, PenAndMouseOfTheSameIndexAreTwoSources)
{
    using Type = MouseSourceTracker::Type;
    MouseSourceTracker tracker;
    EXPECT_TRUE (tracker.begin (0, Type::mouse));
    EXPECT_FALSE (tracker.isSameSource (0, Type::pen));
    EXPECT_FALSE (tracker.end (0, Type::pen));
    EXPECT_TRUE (tracker.end (0, Type::mouse));

    EXPECT_TRUE (tracker.begin (0, Type::pen));
    // Without a type the call does not mean the pen, so the pen's press goes on.
    EXPECT_FALSE (tracker.end (0));
    EXPECT_TRUE (tracker.end (0, Type::pen));
}
