// JUCE's own switch for code that talks to the X server beside it: it
// declares JUCE's X connection and its table of Xlib functions. Xlib's
// macros clash with other files' names, so this file builds on its own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "standalone/WindowStateWatch.h"

#include "framework/ui/components/XDisplayAccess.h"

#include <utility>

struct WindowStateWatch::Connection
{
    ::Display* display = nullptr;
    ::Window window = None;
    Atom state = None;
    int socket = -1;
    // Seen on the screen since it was last unmapped.
    bool seen = false;
};

WindowStateWatch::WindowStateWatch (juce::ComponentPeer& peer, std::function<void()> changed,
                                    std::function<void()> hintsWritten, std::function<void()> mapped)
    : connection (std::make_unique<Connection>()),
      onChange (std::move (changed)),
      onHintsWritten (std::move (hintsWritten)),
      onMapped (std::move (mapped))
{
    if (xdisplay::connection() == nullptr)
        return;
    auto& x = *juce::X11Symbols::getInstance();
    // The display JUCE opened, named as JUCE names it.
    auto name = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    if (name.isEmpty())
        name = ":0.0";
    auto* display = x.xOpenDisplay (name.toRawUTF8());
    if (display == nullptr)
        return;

    connection->display = display;
    connection->window = xdisplay::windowOf (peer);
    connection->state = x.xInternAtom (display, "_NET_WM_STATE", False);
    connection->socket = x.xConnectionNumber (display);
    // Each client chooses the events it hears of a window for itself: JUCE's
    // own choice on its connection stays as it is.
    x.xSelectInput (display, connection->window, PropertyChangeMask | StructureNotifyMask | VisibilityChangeMask);
    x.xFlush (display);
    juce::LinuxEventLoop::registerFdCallback (connection->socket, [this] (int) { readEvents(); });
}

WindowStateWatch::~WindowStateWatch()
{
    if (connection->display == nullptr)
        return;
    juce::LinuxEventLoop::unregisterFdCallback (connection->socket);
    juce::X11Symbols::getInstance()->xCloseDisplay (connection->display);
}

void WindowStateWatch::readEvents()
{
    auto& x = *juce::X11Symbols::getInstance();
    auto changed = false;
    auto hintsWritten = false;
    auto mapped = false;
    // Reads what the socket brought, and what Xlib read ahead with it.
    while (x.xPending (connection->display) > 0)
    {
        XEvent event {};
        x.xNextEvent (connection->display, &event);
        // A window manager that frames the window maps it inside the frame
        // before the frame: the window shows only as the frame does, which
        // the window hears of as its visibility first changing.
        if (event.type == UnmapNotify && event.xunmap.window == connection->window)
            connection->seen = false;
        if (event.type == MapNotify && event.xmap.window == connection->window)
            mapped = true;
        if (event.type == VisibilityNotify && event.xvisibility.window == connection->window
            && ! std::exchange (connection->seen, true))
            mapped = true;
        if (event.type != PropertyNotify || event.xproperty.window != connection->window)
            continue;
        changed = changed || event.xproperty.atom == connection->state;
        hintsWritten = hintsWritten || event.xproperty.atom == XA_WM_NORMAL_HINTS;
    }
    if (hintsWritten && onHintsWritten)
        onHintsWritten();
    if (mapped && onMapped)
        onMapped();
    // The window may go in the callback, and this with it.
    if (changed && onChange)
        onChange();
}
