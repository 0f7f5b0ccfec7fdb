// JUCE's own switch for code that talks to the X server beside it: it
// declares JUCE's X connection and its table of Xlib functions. Xlib's
// macros clash with other files' names, so this file builds on its own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "framework/ui/components/WindowManagerFrame.h"

#include "framework/ui/components/XDisplayAccess.h"

#include <algorithm>

namespace xutil = juce::XWindowSystemUtilities;

namespace
{
// More than any window manager supports: the rest of a longer list is not
// read.
constexpr long mostSupported = 1024;

// How long a window waits for its frame before it is mapped: the frame is
// only an aid to placing it, and a window manager that does not list the
// request is likely never to answer it.
constexpr juce::uint32 listedWaitMs = 1000;
constexpr juce::uint32 unlistedWaitMs = 100;

// Whether the window manager lists the atom among what it supports
// (_NET_SUPPORTED on the root).
bool supports (::Display* connection, const char* name)
{
    const auto supported = xutil::Atoms::getIfExists (connection, "_NET_SUPPORTED");
    const auto wanted = static_cast<long> (xutil::Atoms::getIfExists (connection, name));
    if (supported == None || wanted == None)
        return false;
    const xutil::ScopedXLock lock;
    const xutil::GetXProperty list (connection, xdisplay::rootWindow (connection), supported, 0, mostSupported, false,
                                    XA_ATOM);
    if (! list.success || list.actualType != XA_ATOM || list.actualFormat != 32)
        return false;
    // Format 32 items come as longs, whatever the word size.
    const auto* atoms = reinterpret_cast<const long*> (list.data);
    return std::find (atoms, atoms + list.numItems, wanted) != atoms + list.numItems;
}

// The frame told on the window (_NET_FRAME_EXTENTS), in JUCE's logical
// pixels at the scale given.
std::optional<juce::BorderSize<int>> readFrameOf (::Display* connection, ::Window window, double scale)
{
    const auto extents = xutil::Atoms::getIfExists (connection, "_NET_FRAME_EXTENTS");
    if (extents == None)
        return std::nullopt;
    const xutil::ScopedXLock lock;
    xutil::GetXProperty frame (connection, window, extents, 0, 4, false, XA_CARDINAL);
    if (! frame.success || frame.actualFormat != 32 || frame.numItems != 4 || frame.data == nullptr)
        return std::nullopt;
    // Left, right, top, bottom, as longs.
    const auto* sizes = reinterpret_cast<const long*> (frame.data);
    const auto side = [&sizes] (int i) { return static_cast<int> (sizes[i]); };
    return juce::BorderSize<int> (side (2), side (0), side (3), side (1)).multipliedBy (1.0 / scale);
}

// Sends the request about the window and waits a bounded time for the
// answer, which the window manager writes on that window.
juce::BorderSize<int> askFrame (juce::ComponentPeer& peer, ::Window window, juce::uint32 waitMs)
{
    auto* connection = xdisplay::connection();
    {
        const xutil::ScopedXLock lock;
        xdisplay::sendToWindowManager (connection, window,
                                       xutil::Atoms::getCreating (connection, "_NET_REQUEST_FRAME_EXTENTS"), {});
        juce::X11Symbols::getInstance()->xSync (connection, False);
    }
    const auto deadline = juce::Time::getMillisecondCounter() + waitMs;
    for (;;)
    {
        if (const auto frame = readFrameOf (connection, window, peer.getPlatformScaleFactor()))
            return *frame;
        if (juce::Time::getMillisecondCounter() > deadline)
            return {};
        juce::Thread::sleep (5);
    }
}
}

namespace windowframe
{
bool isManaged()
{
    auto* connection = xdisplay::connection();
    if (connection == nullptr)
        return false;
    const xutil::ScopedXLock lock;
    const auto check = xutil::Atoms::getIfExists (connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == None)
        return false;
    xutil::GetXProperty property (connection, xdisplay::rootWindow (connection), check, 0, 1, false, XA_WINDOW);
    return property.success && property.numItems == 1;
}

std::optional<juce::BorderSize<int>> frameExtents (juce::ComponentPeer& peer)
{
    auto* connection = xdisplay::connection();
    if (connection == nullptr)
        return std::nullopt;
    return readFrameOf (connection, xdisplay::windowOf (peer), peer.getPlatformScaleFactor());
}

juce::BorderSize<int> requestFrameExtents (juce::ComponentPeer& peer)
{
    auto* connection = xdisplay::connection();
    if (connection == nullptr)
        return {};
    // i3 answers the request without listing it among what it supports; a
    // manager that lists it may still take its time.
    const auto listed = supports (connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Made now, so that the answer can be read by name.
    xutil::Atoms::getCreating (connection, "_NET_FRAME_EXTENTS");

    // The window manager tells the frame's size on request, before it maps
    // the window; the answer is waited for a bounded time.
    return askFrame (peer, xdisplay::windowOf (peer), listed ? listedWaitMs : unlistedWaitMs);
}

juce::BorderSize<int> requestNewWindowFrame (juce::ComponentPeer& peer)
{
    auto* connection = xdisplay::connection();
    if (connection == nullptr)
        return {};
    const auto root = xdisplay::rootWindow (connection);
    {
        // An answer left there by an earlier request tells of another time,
        // maybe of another window manager.
        const xutil::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xDeleteProperty (connection, root,
                                                          xutil::Atoms::getCreating (connection, "_NET_FRAME_EXTENTS"));
    }
    return askFrame (peer, root, listedWaitMs);
}
}
