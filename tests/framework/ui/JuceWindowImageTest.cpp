#include "support/UiTest.h"

// A window's image in shared memory, as the build patches JUCE: the X
// server attaches the memory when it gets to the request, and a window that
// grows paints into a new, larger image. A window deleted right after that,
// before anything waited for the server, drops the new image at once.
namespace
{
class JuceWindowImageTest : public UiWindowTest
{
};
} // namespace

// As a plug-in's editor in a host's window, closed right after it grew.
TEST_F (JuceWindowImageTest, AWindowDeletedRightAfterItGrewCausesNoXError)
{
    if (IsSkipped())
        return;
    juce::Component host;
    host.setSize (400, 300);
    auto* const hostWindow = openWindow (host).getNativeHandle();
    for (int window = 0; window < 20; ++window)
    {
        juce::Component shortLived;
        shortLived.setBounds (0, 0, 100, 50);
        shortLived.addToDesktop (0, hostWindow);
        shortLived.setVisible (true);
        shortLived.getPeer()->performAnyPendingRepaintsNow();
        // Until the first image's paint is done: a window paints no more
        // while one is under way.
        pumpUntil ([] { return false; }, 100);
        shortLived.setSize (300, 200);
        shortLived.repaint();
        shortLived.getPeer()->performAnyPendingRepaintsNow();
    }
}
