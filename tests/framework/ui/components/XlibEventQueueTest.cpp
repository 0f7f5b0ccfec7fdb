/*
 * Drains the held events before opening a window, then checks that a move whose event Xlib queued
 * during a wait for a reply still arrives.
 */
#include "framework/ui/components/XlibEventQueue.h"
#include "support/UiTest.h"

#include <gtest/gtest.h>

namespace
{
class XlibEventQueueTest : public UiWindowTest
{
};
}

// The harness's display has no window manager.
TEST_F (XlibEventQueueTest, AnEventReadWhileWaitingForAReplyReachesTheWindow)
{
    if (IsSkipped())
        return;
    xlibevents::dispatchHeldEvents();
    juce::Component content;
    content.setSize (200, 100);
    openWindow (content);

    EXPECT_TRUE (hearsAMoveXlibHeld());
}
