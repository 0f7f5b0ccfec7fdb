// JUCE's own switch for code that talks to the X server beside it: it
// declares JUCE's X connection and its table of Xlib functions. Xlib's
// macros clash with other files' names, so this file builds on its own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "framework/ui/components/ClientAreaPlacement.h"

#include "framework/ui/components/XDisplayAccess.h"

namespace clientareaplacement
{
void keepWhereAsked (juce::Component& window)
{
    auto* peer = window.getPeer();
    auto* display = xdisplay::connection();
    if (peer == nullptr || &peer->getComponent() != &window || display == nullptr)
        return;

    // JUCE sends the window's bounds again as it makes the window's first
    // image, and asks for the default placement with them: made now, before
    // the window shows, that image goes first and this placement last.
    peer->repaint (peer->getBounds().withZeroOrigin());
    peer->performAnyPendingRepaintsNow();

    const auto handle = xdisplay::windowOf (*peer);
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto area = displays.logicalToPhysical (peer->getBounds());
    // A frame the window manager told on request goes where X's default
    // placement puts it, which every window manager keeps to; i3 ignores
    // the static gravity, and would frame the window's own area lower by
    // its title bar.
    const auto told = peer->getFrameSizeIfPresent();
    const auto framedAlready = static_cast<bool> (told) && ! told->isEmpty();
    const auto asked = framedAlready ? displays.logicalToPhysical (told->addedTo (peer->getBounds())) : area;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* symbols = juce::X11Symbols::getInstance();
    if (auto* hints = symbols->xAllocSizeHints())
    {
        // What JUCE last set, with the gravity added.
        hints->flags = USSize | USPosition | PWinGravity;
        hints->x = asked.getX();
        hints->y = asked.getY();
        hints->width = area.getWidth();
        hints->height = area.getHeight();
        hints->win_gravity = framedAlready ? NorthWestGravity : StaticGravity;
        symbols->xSetWMNormalHints (display, handle, hints);
        symbols->xFree (hints);
        // Where the frame's corner goes, or the window's own area that the
        // frame is to go around; JUCE may have sent either.
        symbols->xMoveResizeWindow (display, handle, asked.getX(), asked.getY(),
                                    static_cast<unsigned int> (area.getWidth()),
                                    static_cast<unsigned int> (area.getHeight()));
    }
}
}
