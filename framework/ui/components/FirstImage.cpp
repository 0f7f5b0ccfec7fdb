// JUCE's own switch for code that talks to the X server beside it: it
// declares JUCE's X connection and its table of Xlib functions. Xlib's
// macros clash with other files' names, so this file builds on its own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "framework/ui/components/FirstImage.h"

#include "framework/ui/components/XDisplayAccess.h"

namespace firstimage
{
void paintNow (juce::Component& window)
{
    auto* peer = window.getPeer();
    if (peer == nullptr || &peer->getComponent() != &window)
        return;
    peer->performAnyPendingRepaintsNow();
    // Sent at once, the bounds reach the server before the window manager
    // hears of the window, not later while it frames it.
    if (auto* display = xdisplay::connection())
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xFlush (display);
    }
}

void paintShownAlertNow()
{
    if (auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()))
        paintNow (*alert);
}
}
