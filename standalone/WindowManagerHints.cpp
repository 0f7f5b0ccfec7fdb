// JUCE's own switch for code that talks to the X server beside it: it
// declares JUCE's X connection and its table of Xlib functions. Xlib's
// macros clash with other files' names, so this file builds on its own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "standalone/WindowManagerHints.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <optional>

namespace
{
using juce::X11Symbols;
using juce::XWindowSystem;
namespace xutil = juce::XWindowSystemUtilities;

::Display* display()
{
    return XWindowSystem::getInstance()->getDisplay();
}

::Window rootWindow (::Display* connection)
{
    auto& x = *X11Symbols::getInstance();
    return x.xRootWindow (connection, x.xDefaultScreen (connection));
}

::Window windowOf (juce::ComponentPeer& peer)
{
    return static_cast<::Window> (reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle()));
}

bool hasAtom (::Display* connection, ::Window window, Atom property, Atom wanted)
{
    if (property == None || wanted == None)
        return false;
    xutil::GetXProperty state (connection, window, property, 0, 64, false, XA_ATOM);
    if (! state.success || state.actualFormat != 32 || state.actualType != XA_ATOM || state.data == nullptr)
        return false;
    // Format 32 items come as longs, whatever the word size.
    const auto* atoms = reinterpret_cast<const long*> (state.data);
    return std::find (atoms, atoms + state.numItems, static_cast<long> (wanted)) != atoms + state.numItems;
}
}

namespace windowmanager
{
bool isManaged()
{
    auto* connection = display();
    if (connection == nullptr)
        return false;
    const xutil::ScopedXLock lock;
    const auto check = xutil::Atoms::getIfExists (connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == None)
        return false;
    xutil::GetXProperty property (connection, rootWindow (connection), check, 0, 1, false, XA_WINDOW);
    return property.success && property.numItems == 1;
}

std::optional<juce::BorderSize<int>> frameExtents (juce::ComponentPeer& peer)
{
    auto* connection = display();
    if (connection == nullptr)
        return std::nullopt;
    const auto extents = xutil::Atoms::getIfExists (connection, "_NET_FRAME_EXTENTS");
    if (extents == None)
        return std::nullopt;
    const xutil::ScopedXLock lock;
    xutil::GetXProperty frame (connection, windowOf (peer), extents, 0, 4, false, XA_CARDINAL);
    if (! frame.success || frame.actualFormat != 32 || frame.numItems != 4 || frame.data == nullptr)
        return std::nullopt;
    // Left, right, top, bottom, as longs.
    const auto* sizes = reinterpret_cast<const long*> (frame.data);
    const auto side = [&sizes] (int i) { return static_cast<int> (sizes[i]); };
    return juce::BorderSize<int> (side (2), side (0), side (3), side (1))
        .multipliedBy (1.0 / peer.getPlatformScaleFactor());
}

juce::BorderSize<int> requestFrameExtents (juce::ComponentPeer& peer)
{
    auto* connection = display();
    if (connection == nullptr)
        return {};
    auto& x = *X11Symbols::getInstance();
    const auto window = windowOf (peer);
    // Made now, so that the answer can be read by name.
    xutil::Atoms::getCreating (connection, "_NET_FRAME_EXTENTS");

    // The window manager tells the frame's size on request, before it maps
    // the window; the answer is waited for a bounded time.
    {
        const xutil::ScopedXLock lock;
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = xutil::Atoms::getCreating (connection, "_NET_REQUEST_FRAME_EXTENTS");
        event.xclient.format = 32;
        x.xSendEvent (connection, rootWindow (connection), False, SubstructureRedirectMask | SubstructureNotifyMask,
                      &event);
        x.xSync (connection, False);
    }

    const auto deadline = juce::Time::getMillisecondCounter() + 1000;
    for (;;)
    {
        if (const auto frame = frameExtents (peer))
            return *frame;
        if (juce::Time::getMillisecondCounter() > deadline)
            return {};
        juce::Thread::sleep (5);
    }
}

void placeInsideFrame (juce::ComponentPeer& peer, juce::BorderSize<int> frame)
{
    auto* connection = display();
    if (connection == nullptr || frame.isEmpty())
        return;
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto bounds = displays.logicalToPhysical (peer.getBounds());
    const auto framed = displays.logicalToPhysical (frame.addedTo (peer.getBounds()));
    const xutil::ScopedXLock lock;
    X11Symbols::getInstance()->xMoveResizeWindow (connection, windowOf (peer), framed.getX(), framed.getY(),
                                                  static_cast<unsigned int> (bounds.getWidth()),
                                                  static_cast<unsigned int> (bounds.getHeight()));
}

void setSizeLimits (juce::ComponentPeer& peer, const SizeLimits& limits)
{
    auto* connection = display();
    if (connection == nullptr)
        return;
    auto& x = *X11Symbols::getInstance();
    const auto window = windowOf (peer);
    const auto physical = [factor = peer.getPlatformScaleFactor()] (int size)
    { return static_cast<long> (juce::roundToInt (size * factor)); };

    // The property as ICCCM lays it out: flags, x, y, width, height, the
    // smallest and largest width and height, the size steps, the smallest
    // and largest ratio, the base size and the gravity.
    constexpr int fields = 18;
    long hints[fields] = {};
    const long limitFlags = PMinSize | PMaxSize | PAspect;
    const long wanted[] = { physical (limits.minimum.x), physical (limits.minimum.y), physical (limits.maximum.x),
                            physical (limits.maximum.y) };
    const long ratios[] = { limits.narrowest.x, limits.narrowest.y, limits.widest.x, limits.widest.y };

    const xutil::ScopedXLock lock;
    {
        xutil::GetXProperty current (connection, window, XA_WM_NORMAL_HINTS, 0, fields, false, XA_WM_SIZE_HINTS);
        if (current.success && current.actualFormat == 32 && current.data != nullptr)
            std::copy_n (reinterpret_cast<const long*> (current.data),
                         std::min<unsigned long> (current.numItems, fields), hints);
    }
    const auto same = (hints[0] & limitFlags) == limitFlags && std::equal (wanted, wanted + 4, hints + 5)
                      && std::equal (ratios, ratios + 4, hints + 11);
    if (same)
        return;

    // What JUCE put there stays: the place and size it asked for.
    XSizeHints sizeHints {};
    sizeHints.flags = (hints[0] & (USPosition | USSize | PPosition | PSize)) | limitFlags;
    sizeHints.x = static_cast<int> (hints[1]);
    sizeHints.y = static_cast<int> (hints[2]);
    sizeHints.width = static_cast<int> (hints[3]);
    sizeHints.height = static_cast<int> (hints[4]);
    sizeHints.min_width = static_cast<int> (wanted[0]);
    sizeHints.min_height = static_cast<int> (wanted[1]);
    sizeHints.max_width = static_cast<int> (wanted[2]);
    sizeHints.max_height = static_cast<int> (wanted[3]);
    sizeHints.min_aspect.x = limits.narrowest.x;
    sizeHints.min_aspect.y = limits.narrowest.y;
    sizeHints.max_aspect.x = limits.widest.x;
    sizeHints.max_aspect.y = limits.widest.y;
    x.xSetWMNormalHints (connection, window, &sizeHints);
    x.xFlush (connection);
}

bool isViewable (juce::ComponentPeer& peer)
{
    auto* connection = display();
    if (connection == nullptr)
        return false;
    const xutil::ScopedXLock lock;
    XWindowAttributes attributes {};
    return X11Symbols::getInstance()->xGetWindowAttributes (connection, windowOf (peer), &attributes) != 0
           && attributes.map_state == IsViewable;
}

juce::Rectangle<int> boundsOnScreen (juce::ComponentPeer& peer)
{
    auto* connection = display();
    if (connection == nullptr)
        return {};
    auto& x = *X11Symbols::getInstance();
    const auto window = windowOf (peer);
    const xutil::ScopedXLock lock;
    XWindowAttributes attributes {};
    int left = 0;
    int top = 0;
    ::Window child = None;
    if (x.xGetWindowAttributes (connection, window, &attributes) == 0
        || x.xTranslateCoordinates (connection, window, rootWindow (connection), 0, 0, &left, &top, &child) == 0)
        return {};
    return juce::Desktop::getInstance().getDisplays().physicalToLogical (
        juce::Rectangle<int> (left, top, attributes.width, attributes.height));
}

bool isFullScreen (juce::ComponentPeer& peer)
{
    auto* connection = display();
    if (connection == nullptr)
        return false;
    const xutil::ScopedXLock lock;
    return hasAtom (connection, windowOf (peer), xutil::Atoms::getIfExists (connection, "_NET_WM_STATE"),
                    xutil::Atoms::getIfExists (connection, "_NET_WM_STATE_FULLSCREEN"));
}

void requestFullScreen (juce::ComponentPeer& peer, bool fullScreen)
{
    auto* connection = display();
    if (connection == nullptr)
        return;
    const xutil::ScopedXLock lock;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = windowOf (peer);
    event.xclient.message_type = xutil::Atoms::getCreating (connection, "_NET_WM_STATE");
    event.xclient.format = 32;
    // Add (1) or remove (0) the state; no second state; asked by a normal
    // application (1).
    event.xclient.data.l[0] = fullScreen ? 1 : 0;
    event.xclient.data.l[1] = static_cast<long> (xutil::Atoms::getCreating (connection, "_NET_WM_STATE_FULLSCREEN"));
    event.xclient.data.l[3] = 1;
    auto& x = *X11Symbols::getInstance();
    x.xSendEvent (connection, rootWindow (connection), False, SubstructureRedirectMask | SubstructureNotifyMask,
                  &event);
    x.xFlush (connection);
}
}
