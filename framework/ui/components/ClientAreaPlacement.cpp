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
    const auto area = juce::Desktop::getInstance().getDisplays().logicalToPhysical (peer->getBounds());
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* symbols = juce::X11Symbols::getInstance();
    if (auto* hints = symbols->xAllocSizeHints())
    {
        // What JUCE last set, with the gravity added.
        hints->flags = USSize | USPosition | PWinGravity;
        hints->x = area.getX();
        hints->y = area.getY();
        hints->width = area.getWidth();
        hints->height = area.getHeight();
        hints->win_gravity = StaticGravity;
        symbols->xSetWMNormalHints (display, handle, hints);
        symbols->xFree (hints);
        // JUCE moves a window whose frame it knows already (the window
        // manager told it on request) to where the frame goes: back to its
        // own area, which the frame is to go around.
        symbols->xMoveResizeWindow (display, handle, area.getX(), area.getY(),
                                    static_cast<unsigned int> (area.getWidth()),
                                    static_cast<unsigned int> (area.getHeight()));
    }
}
}
