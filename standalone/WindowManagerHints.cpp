// JUCE's own switch for code that talks to the X server beside it: it
// declares JUCE's X connection and its table of Xlib functions. Xlib's
// macros clash with other files' names, so this file builds on its own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "standalone/WindowManagerHints.h"

#include "framework/ui/components/XDisplayAccess.h"

#include <algorithm>

namespace
{
using juce::X11Symbols;
namespace xutil = juce::XWindowSystemUtilities;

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
void placeInsideFrame (juce::ComponentPeer& peer, juce::BorderSize<int> frame)
{
    auto* connection = xdisplay::connection();
    if (connection == nullptr || frame.isEmpty())
        return;
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto bounds = displays.logicalToPhysical (peer.getBounds());
    const auto framed = displays.logicalToPhysical (frame.addedTo (peer.getBounds()));
    const xutil::ScopedXLock lock;
    X11Symbols::getInstance()->xMoveResizeWindow (connection, xdisplay::windowOf (peer), framed.getX(), framed.getY(),
                                                  static_cast<unsigned int> (bounds.getWidth()),
                                                  static_cast<unsigned int> (bounds.getHeight()));
}

void setSizeLimits (juce::ComponentPeer& peer, const SizeLimits& limits)
{
    auto* connection = xdisplay::connection();
    if (connection == nullptr)
        return;
    auto& x = *X11Symbols::getInstance();
    const auto window = xdisplay::windowOf (peer);
    const auto physical = [factor = peer.getPlatformScaleFactor()] (int size)
    { return static_cast<long> (juce::roundToInt (size * factor)); };

    // The property as ICCCM lays it out: flags, x, y, width, height, the
    // smallest and largest width and height, the size steps, the smallest
    // and largest ratio, the base size and the gravity.
    constexpr int fields = 18;
    long hints[fields] = {};
    const long limitFlags = PMinSize | PMaxSize | (limits.shaped ? PAspect : 0);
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
    constexpr int gravityField = 17;
    const auto ownArea = (hints[0] & PWinGravity) != 0 && hints[gravityField] == StaticGravity;
    const auto same = (hints[0] & (PMinSize | PMaxSize | PAspect)) == limitFlags
                      && std::equal (wanted, wanted + 4, hints + 5)
                      && (! limits.shaped || std::equal (ratios, ratios + 4, hints + 11)) && ownArea == limits.ownArea;
    if (same)
        return;

    // What JUCE put there stays: the size it asked for, and the place while
    // the window is not shown yet. Once shown, the place is where the
    // window stands: fluxbox moves a window to the place in a hint it reads
    // again, which JUCE wrote without the frame, and the window would stand
    // lower by the title bar than it asked to.
    XWindowAttributes attributes {};
    const auto shown =
        x.xGetWindowAttributes (connection, window, &attributes) != 0 && attributes.map_state != IsUnmapped;
    const long placeFlags = shown ? 0 : (USPosition | PPosition);
    XSizeHints sizeHints {};
    sizeHints.flags = (hints[0] & (placeFlags | USSize | PSize)) | limitFlags | (limits.ownArea ? PWinGravity : 0);
    sizeHints.win_gravity = limits.ownArea ? StaticGravity : NorthWestGravity;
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
    auto* connection = xdisplay::connection();
    if (connection == nullptr)
        return false;
    const xutil::ScopedXLock lock;
    XWindowAttributes attributes {};
    return X11Symbols::getInstance()->xGetWindowAttributes (connection, xdisplay::windowOf (peer), &attributes) != 0
           && attributes.map_state == IsViewable;
}

juce::Rectangle<int> boundsOnScreen (juce::ComponentPeer& peer)
{
    auto* connection = xdisplay::connection();
    if (connection == nullptr)
        return {};
    auto& x = *X11Symbols::getInstance();
    const auto window = xdisplay::windowOf (peer);
    const xutil::ScopedXLock lock;
    XWindowAttributes attributes {};
    int left = 0;
    int top = 0;
    ::Window child = None;
    if (x.xGetWindowAttributes (connection, window, &attributes) == 0
        || x.xTranslateCoordinates (connection, window, xdisplay::rootWindow (connection), 0, 0, &left, &top, &child)
               == 0)
        return {};
    return juce::Desktop::getInstance().getDisplays().physicalToLogical (
        juce::Rectangle<int> (left, top, attributes.width, attributes.height));
}

bool isFullScreen (juce::ComponentPeer& peer)
{
    auto* connection = xdisplay::connection();
    if (connection == nullptr)
        return false;
    const xutil::ScopedXLock lock;
    return hasAtom (connection, xdisplay::windowOf (peer), xutil::Atoms::getIfExists (connection, "_NET_WM_STATE"),
                    xutil::Atoms::getIfExists (connection, "_NET_WM_STATE_FULLSCREEN"));
}

void requestFullScreen (juce::ComponentPeer& peer, bool fullScreen)
{
    auto* connection = xdisplay::connection();
    if (connection == nullptr)
        return;
    const xutil::ScopedXLock lock;
    // Add (1) or remove (0) the state; no second state; asked by a normal
    // application (1).
    const auto state = static_cast<long> (xutil::Atoms::getCreating (connection, "_NET_WM_STATE_FULLSCREEN"));
    xdisplay::sendToWindowManager (connection, xdisplay::windowOf (peer),
                                   xutil::Atoms::getCreating (connection, "_NET_WM_STATE"),
                                   { fullScreen ? 1 : 0, state, 0, 1, 0 });
    X11Symbols::getInstance()->xFlush (connection);
}
}
