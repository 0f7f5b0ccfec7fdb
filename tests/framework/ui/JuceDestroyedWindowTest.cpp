#include "support/UiTest.h"
#include "support/XServer.h"

#include <functional>
#include <string>

// A window inside another client's window, which that client destroys, and
// with it the window inside, as a plug-in host destroys its window with the
// editor's in it before it closes the editor: as the build patches JUCE, the
// window's peer asks the X server nothing more about it, whatever it is
// asked to do, and goes without an X error.
namespace
{
class JuceDestroyedWindowTest : public UiWindowTest
{
};

struct PeerCall
{
    const char* what;
    std::function<void (juce::Component&, juce::ComponentPeer&)> call;
};
} // namespace

TEST_F (JuceDestroyedWindowTest, ItsPeerAsksNothingAboutAWindowTheServerDestroyed)
{
    if (IsSkipped())
        return;
    const auto hostWindow = xserver::createWindow (0, 0, 400, 300);
    ASSERT_NE (hostWindow, 0u);
    juce::Component editor;
    editor.setBounds (0, 0, 200, 100);
    editor.addToDesktop (0, reinterpret_cast<void*> (hostWindow));
    editor.setVisible (true);
    auto& windowPeer = *editor.getPeer();
    const auto window = static_cast<unsigned long> (juce::pointer_sized_uint (windowPeer.getNativeHandle()));
    ASSERT_TRUE (pumpUntil ([&] { return xserver::isViewable (window); }));

    xserver::destroyWindow (hostWindow);

    // A window that is gone is neither focused, minimised nor under a point.
    EXPECT_FALSE (windowPeer.isFocused());
    EXPECT_FALSE (windowPeer.isMinimised());
    EXPECT_FALSE (windowPeer.contains ({ 10, 10 }, true));
    EXPECT_FALSE (juce::DragAndDropContainer::performExternalDragDropOfText ("text", &editor));

    const PeerCall calls[] = {
        { "hide", [] (juce::Component&, juce::ComponentPeer& peer) { peer.setVisible (false); } },
        { "show", [] (juce::Component&, juce::ComponentPeer& peer) { peer.setVisible (true); } },
        { "move",
          [] (juce::Component&, juce::ComponentPeer& peer) {
              peer.setBounds ({ 5, 5, 150, 80 }, false);
          } },
        { "title", [] (juce::Component&, juce::ComponentPeer& peer) { peer.setTitle ("gone"); } },
        { "to the front", [] (juce::Component&, juce::ComponentPeer& peer) { peer.toFront (true); } },
        { "focus", [] (juce::Component&, juce::ComponentPeer& peer) { peer.grabFocus(); } },
        { "minimise", [] (juce::Component&, juce::ComponentPeer& peer) { peer.setMinimised (true); } },
        { "full screen", [] (juce::Component&, juce::ComponentPeer& peer) { peer.setFullScreen (true); } },
        { "icon", [] (juce::Component&, juce::ComponentPeer& peer)
          { peer.setIcon (juce::Image (juce::Image::ARGB, 16, 16, true)); } },
        { "paint",
          [] (juce::Component& component, juce::ComponentPeer& peer)
          {
              component.repaint();
              peer.performAnyPendingRepaintsNow();
          } },
    };
    for (const auto& peerCall : calls)
    {
        SCOPED_TRACE (peerCall.what);
        peerCall.call (editor, windowPeer);
    }
    // The fixture fails the test on any X error, which the window's going
    // waits to hear of.
    editor.removeFromDesktop();
}
