// JUCE's own switch for code that talks to the X server beside it: it
// declares JUCE's X connection and its table of Xlib functions. Xlib's
// macros clash with other files' names, so this file builds on its own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "framework/ui/components/XlibEventQueue.h"

#include "framework/ui/components/XDisplayAccess.h"

// LinuxEventLoop::setBufferedInputCheck is the patched run loop's
// (cmake/juce-patches/linux-buffered-input.patch), declared in the module
// copy's header, which comes first on every include path.

namespace xlibevents
{
void dispatchHeldEvents()
{
    auto* display = xdisplay::connection();
    if (display == nullptr)
        return;
    juce::LinuxEventLoop::setBufferedInputCheck (
        juce::X11Symbols::getInstance()->xConnectionNumber (display),
        []
        {
            // Asked by the run loop as long as it runs, after JUCE's windowing
            // may have gone at shutdown.
            auto* connection = xdisplay::connectionIfOpen();
            if (connection == nullptr)
                return false;
            // What Xlib holds already: no reading, no round trip.
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            return juce::X11Symbols::getInstance()->xEventsQueued (connection, QueuedAlready) > 0;
        });
}
}
