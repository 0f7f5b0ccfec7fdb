#include "framework/ui/components/WindowManagerFrame.h"
#include "support/UiTest.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
// SendEvent, the request that carries a message to the window manager.
constexpr int sendEventOfFrameTest = 25;

// The harness's bare display with the list of what a window manager
// supports written on its root as the case has it; no window manager
// answers. A window manager may answer the request without listing it:
// i3 is one.
class WindowManagerFrameTest : public UiWindowTest
{
protected:
    void TearDown() override
    {
        xserver::deleteRootProperty ("_NET_SUPPORTED");
        UiWindowTest::TearDown();
    }
};
} // namespace

TEST_F (WindowManagerFrameTest, AsksForTheFrameWhetherOrNotTheWindowManagerListsTheRequest)
{
    if (IsSkipped())
        return;
    struct Case
    {
        const char* what;
        // The atoms' names; none: no list at all.
        std::optional<std::vector<const char*>> supported;
    };
    const Case cases[] = {
        { "no list", std::nullopt },
        { "a list without the request", std::vector<const char*> { "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE_DIALOG" } },
        { "a list with the request",
          std::vector<const char*> { "_NET_WM_STATE", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS" } },
    };
    juce::Component window;
    window.setSize (200, 100);
    window.addToDesktop (0);
    auto& peer = *window.getPeer();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        if (c.supported)
        {
            std::vector<long> atoms;
            for (const auto* name : *c.supported)
                atoms.push_back (xserver::atom (name));
            xserver::setRootProperty ("_NET_SUPPORTED", "ATOM", 32, atoms);
        }
        else
        {
            xserver::deleteRootProperty ("_NET_SUPPORTED");
        }

        xserver::RequestRecorder recorder (juce::pointer_sized_uint (peer.getNativeHandle()));
        if (! recorder.isRecording())
            GTEST_SKIP() << "the X server does not record requests (RECORD)";
        // Nobody answers: the frame is none either way.
        EXPECT_TRUE (windowframe::requestFrameExtents (peer).isEmpty());
        EXPECT_EQ (recorder.finish()[sendEventOfFrameTest], 1);
    }
}
