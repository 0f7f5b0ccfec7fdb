#include "ProgramWindows.h"
#include "standalone/WindowManagerHints.h"
#include "standalone/XlibEventQueue.h"
#include "support/UiTest.h"

#include <gtest/gtest.h>

namespace
{
class XlibEventQueueTest : public UiWindowTest
{
};
}

// Another client moves the window, and the program then waits for a reply
// on its connection, which takes the move's event into Xlib's queue: the
// window learns of the move all the same, though nothing else comes from
// the X server.
TEST_F (XlibEventQueueTest, AnEventReadWhileWaitingForAReplyReachesTheWindow)
{
    if (IsSkipped())
        return;
    if (windowmanager::isManaged())
        GTEST_SKIP() << "a window manager would place the window itself";
    xlibevents::dispatchHeldEvents();

    juce::Component content;
    content.setSize (200, 100);
    auto& peer = openWindow (content);
    // Until the window has painted and idles: a paint's completion event
    // would make the connection readable again.
    pumpUntil ([] { return false; }, 300);

    const auto target = peer.getBounds().getPosition() + juce::Point<int> (37, 23);
    const auto window =
        static_cast<unsigned long> (reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle()));
    ASSERT_TRUE (programwindows::move (window, target.x, target.y));
    windowmanager::isViewable (peer);

    EXPECT_TRUE (pumpUntil ([&] { return peer.getBounds().getPosition() == target; }, 2000))
        << peer.getBounds().toString();
}
