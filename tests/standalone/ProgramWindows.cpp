/*
 * Looks at and drives another program's X11 windows from outside: finds them by title and process,
 * reads their geometry, hints, focus and pixels, and sends close, resize, full-screen, key and
 * mouse requests. Calls share no connection: a window ID and a display name go in, a short-lived
 * Connection is opened, and it is closed again on return. Usually find or findEvery comes first,
 * and the ID it gives is handed to the other functions. A window may vanish at any moment, so X
 * errors are swallowed and show up as empty or false results. Requests only ask; awaitBounds or
 * the reading functions tell whether the program or window manager complied.
 */
#include "ProgramWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#if ECHOLITH_TESTS_HAVE_XTEST
#include <X11/extensions/XTest.h>
#endif

#include <chrono>
#include <initializer_list>
#include <memory>
#include <poll.h>
#include <thread>
#include <vector>

namespace
{
// Xlib ignores the returned value. Its default handler would end the process on an error such as
// BadWindow, which a window closing between two calls is enough to raise.
int ignoreError (Display*, XErrorEvent*)
{
    return 0;
}

// A connection whose errors are dropped while it is open; the handler that
// was installed before comes back, after every request has been answered.
class Connection
{
public:
    // An empty name lets Xlib fall back to the DISPLAY environment variable. The handler is
    // installed even if opening fails, so the destructor restores it in either case.
    explicit Connection (const std::string& name)
        : display (XOpenDisplay (name.empty() ? nullptr : name.c_str())),
          previousHandler (XSetErrorHandler (ignoreError))
    {
    }

    ~Connection()
    {
        // Errors arrive asynchronously. XSync waits until the server has answered everything, so
        // late ones still meet ignoreError and not the restored handler.
        if (display != nullptr)
        {
            XSync (display, False);
            XCloseDisplay (display);
        }
        XSetErrorHandler (previousHandler);
    }

    // Null if the display could not be opened; users check it before their first request.
    Display* const display;

private:
    // The error handler is global to the process, not to a display. Nested connections, as in
    // awaitBounds calling bounds, must therefore close in reverse order of opening, which scoping
    // them as locals ensures.
    const XErrorHandler previousHandler;
};

// A window's format-32 CARDINAL property of that many items; empty when it
// has none such.
std::vector<long> cardinals (Display* display, Window window, const char* name, long items)
{
    // With True the atom is only looked up. If no client ever interned the name, no window can
    // carry the property, and None ends the search early.
    const auto property = XInternAtom (display, name, True);
    if (property == None)
        return {};

    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (display, window, property, 0, items, False, XA_CARDINAL, &type, &format, &count, &remaining,
                            &data)
            != Success
        || data == nullptr)
        return {};

    // Fewer items than asked for, or another type, fails the count test and leaves the vector
    // empty, so callers may index up to items - 1 once they have checked for empty.
    std::vector<long> values;
    // Format 32 items come as longs, whatever the word size.
    if (format == 32 && count == static_cast<unsigned long> (items))
        values.assign (reinterpret_cast<const long*> (data), reinterpret_cast<const long*> (data) + count);
    XFree (data);
    return values;
}

// Gives -1 for a window that does not state its process, as window manager frames commonly don't.
long processOf (Display* display, Window window)
{
    const auto pid = cardinals (display, window, "_NET_WM_PID", 1);
    return pid.empty() ? -1 : pid.front();
}

// JUCE writes WM_NAME as UTF8_STRING, which XFetchName does not read.
bool isNamed (Display* display, Window window, const std::string& name)
{
    XTextProperty text {};
    if (XGetWMName (display, window, &text) == 0 || text.value == nullptr)
        return false;
    // In format 8, nitems counts bytes, so the title is compared byte for byte and must match in
    // full; a part of it is not enough.
    const bool same = text.format == 8 && name == std::string (reinterpret_cast<const char*> (text.value), text.nitems);
    XFree (text.value);
    return same;
}

// IsViewable means that the window and all its ancestors are mapped. A mapped window inside an
// unmapped frame does not count.
bool isViewable (Display* display, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// A format-32 client message about the window, sent to the target with the
// event mask.
bool sendClientMessage (Display* display, Window target, Window window, const char* type,
                        std::initializer_list<long> data, long mask)
{
    // Zeroing the event leaves the unused data slots at 0. There are five longs in data.l, so the
    // list may hold at most five items.
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, type, False);
    event.xclient.format = 32;
    int i = 0;
    for (const auto item : data)
        event.xclient.data.l[i++] = item;
    // Nonzero means that the event was sent, not that anyone acted on it.
    return XSendEvent (display, target, False, mask, &event) != 0;
}

// A window manager puts each top-level window into a frame of its own: the
// program's window is then a child, or grandchild, of the root's child.
void findBelow (Display* display, Window parent, const std::string& name, long pid, int depth,
                std::vector<unsigned long>& found)
{
    Window root = 0, itsParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, parent, &root, &itsParent, &children, &count) == 0)
        return;

    // A child that matches is recorded and not searched further; any other is searched while depth
    // lasts. With depth 3 from the root, the levels seen are the root's children, grandchildren
    // and great-grandchildren. For root > frame > window, the frame fails the match and the window
    // is found at depth 2.
    for (unsigned int i = 0; i < count; ++i)
    {
        if (isNamed (display, children[i], name) && processOf (display, children[i]) == pid
            && isViewable (display, children[i]))
            found.push_back (children[i]);
        else if (depth > 1)
            findBelow (display, children[i], name, pid, depth - 1, found);
    }
    if (children != nullptr)
        XFree (children);
}
}

namespace programwindows
{
// Asks without creating the atom; interning it with False would make every later check succeed.
bool atomExists (const std::string& atomName, const std::string& display)
{
    Connection connection (display);
    return connection.display != nullptr && XInternAtom (connection.display, atomName.c_str(), True) != None;
}

std::vector<std::string> protocols (unsigned long window, const std::string& display)
{
    Connection connection (display);
    Atom* atoms = nullptr;
    int count = 0;
    if (connection.display == nullptr || XGetWMProtocols (connection.display, window, &atoms, &count) == 0)
        return {};
    // The server hands back atoms, which are numbers of its own, so they are turned into names
    // that callers can compare.
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
    {
        if (auto* name = XGetAtomName (connection.display, atoms[i]))
        {
            names.emplace_back (name);
            XFree (name);
        }
    }
    XFree (atoms);
    return names;
}

bool hasWindowManager (const std::string& display)
{
    Connection connection (display);
    if (connection.display == nullptr)
        return false;
    const auto check = XInternAtom (connection.display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;

    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Under the EWMH convention a window manager stores the ID of a window of its own in this root
    // property. One item of type WINDOW is taken as the sign of its presence.
    const auto read = XGetWindowProperty (connection.display, DefaultRootWindow (connection.display), check, 0, 1,
                                          False, XA_WINDOW, &type, &format, &count, &remaining, &data);
    const bool present = read == Success && data != nullptr && count == 1;
    if (data != nullptr)
        XFree (data);
    return present;
}

std::vector<unsigned long> findEvery (const std::string& name, long pid, const std::string& display)
{
    Connection connection (display);
    std::vector<unsigned long> found;
    if (connection.display != nullptr)
        findBelow (connection.display, DefaultRootWindow (connection.display), name, pid, 3, found);
    return found;
}

// Takes the first match in tree order, or 0, which is no valid window ID. Use findEvery where one
// process may show several windows of the same title.
unsigned long find (const std::string& name, long pid, const std::string& display)
{
    const auto found = findEvery (name, pid, display);
    return found.empty() ? 0 : found.front();
}

bool requestClose (unsigned long window, const std::string& name)
{
    Connection connection (name);
    auto* display = connection.display;
    if (display == nullptr)
        return false;
    // With an empty event mask the server delivers the event to the client that created the
    // window, hence the window is both target and subject. The program may still refuse to close
    // or ask its user first.
    return sendClientMessage (display, window, window, "WM_PROTOCOLS",
                              { static_cast<long> (XInternAtom (display, "WM_DELETE_WINDOW", False)), CurrentTime },
                              NoEventMask);
}

std::ostream& operator<< (std::ostream& out, const Bounds& b)
{
    return out << b.x << ", " << b.y << ", " << b.width << " x " << b.height;
}

Bounds bounds (unsigned long window, const std::string& display)
{
    Connection connection (display);
    XWindowAttributes attributes {};
    if (connection.display == nullptr || XGetWindowAttributes (connection.display, window, &attributes) == 0)
        return {};
    // The attributes' own x and y are relative to the parent, which is often a frame. Translating
    // the window's corner (0, 0) to the root gives screen coordinates: a window at (4, 30) in a
    // frame at (100, 200), without borders, comes out at (104, 230).
    int x = 0, y = 0;
    Window child = 0;
    if (XTranslateCoordinates (connection.display, window, DefaultRootWindow (connection.display), 0, 0, &x, &y, &child)
        == 0)
        return {};
    return { x, y, attributes.width, attributes.height };
}

// True means that the request was sent and processed, not that the size changed: errors are
// dropped, and a window manager may alter or refuse it. Check with bounds or awaitBounds.
bool resizeWindow (unsigned long window, int width, int height, const std::string& name)
{
    Connection connection (name);
    auto* display = connection.display;
    if (display == nullptr)
        return false;
    XResizeWindow (display, window, static_cast<unsigned int> (width), static_cast<unsigned int> (height));
    return XSync (display, False) != 0;
}

Frame frameExtents (unsigned long window, const std::string& name)
{
    Connection connection (name);
    auto* display = connection.display;
    if (display == nullptr)
        return {};
    const auto sides = cardinals (display, window, "_NET_FRAME_EXTENTS", 4);
    if (sides.empty())
        return {};
    // The values keep the property's order, which EWMH defines as left, right, top, bottom.
    return { static_cast<int> (sides[0]), static_cast<int> (sides[1]), static_cast<int> (sides[2]),
             static_cast<int> (sides[3]) };
}

SizeHints sizeHints (unsigned long window, const std::string& name)
{
    Connection connection (name);
    auto* display = connection.display;
    XSizeHints hints {};
    long supplied = 0;
    if (display == nullptr || XGetWMNormalHints (display, window, &hints, &supplied) == 0)
        return {};
    SizeHints result;
    // The flags say which hints the program really set. The numbers below are copied regardless,
    // so read them only where the matching flag is true.
    result.hasMinimum = (hints.flags & PMinSize) != 0;
    result.hasMaximum = (hints.flags & PMaxSize) != 0;
    result.hasAspect = (hints.flags & PAspect) != 0;
    result.minWidth = hints.min_width;
    result.minHeight = hints.min_height;
    result.maxWidth = hints.max_width;
    result.maxHeight = hints.max_height;
    // Aspect limits are ratios of width to height kept as two integers: 4:3 as the narrowest shape
    // gives narrowestX 4 and narrowestY 3.
    result.narrowestX = hints.min_aspect.x;
    result.narrowestY = hints.min_aspect.y;
    result.widestX = hints.max_aspect.x;
    result.widestY = hints.max_aspect.y;
    return result;
}

Capture capture (unsigned long window, const std::string& name)
{
    Connection connection (name);
    auto* display = connection.display;
    XWindowAttributes attributes {};
    if (display == nullptr || XGetWindowAttributes (display, window, &attributes) == 0)
        return {};

    // XDestroyImage is a macro.
    const auto destroy = [] (XImage* image) { XDestroyImage (image); };
    const std::unique_ptr<XImage, decltype (destroy)> image (
        XGetImage (display, window, 0, 0, static_cast<unsigned int> (attributes.width),
                   static_cast<unsigned int> (attributes.height), AllPlanes, ZPixmap),
        destroy);
    // XGetImage fails, for instance, for a window that is not viewable or reaches beyond the
    // screen. The error is swallowed and the null image becomes an empty Capture.
    if (image == nullptr)
        return {};

    Capture result;
    result.width = attributes.width;
    result.height = attributes.height;
    result.pixels.reserve (static_cast<size_t> (result.width) * static_cast<size_t> (result.height));
    // Pixels are stored row by row from the top, so (x, y) sits at index y * width + x. The low 24
    // bits are kept and the top byte is forced to opaque: 0x00336699 and 0x80336699 both become
    // 0xff336699.
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            result.pixels.push_back (0xff000000u
                                     | (static_cast<std::uint32_t> (XGetPixel (image.get(), x, y)) & 0xffffffu));
    return result;
}

Capture captureScreen (const std::string& name)
{
    Window root = 0;
    {
        Connection connection (name);
        if (connection.display == nullptr)
            return {};
        root = DefaultRootWindow (connection.display);
    }
    // The root's ID belongs to the server, so it stays valid after the connection that read it has
    // closed.
    return capture (root, name);
}

bool requestFullScreen (unsigned long window, bool fullScreen, const std::string& name)
{
    Connection connection (name);
    auto* display = connection.display;
    if (display == nullptr)
        return false;
    // Remove (0) or add (1); the state; no second one; asked by a normal
    // application (1).
    const auto state = static_cast<long> (XInternAtom (display, "_NET_WM_STATE_FULLSCREEN", False));
    // Sent to the root with the substructure masks, the message reaches the window manager, which
    // selects for them there. The window itself is named inside the event.
    return sendClientMessage (display, DefaultRootWindow (display), window, "_NET_WM_STATE",
                              { fullScreen ? 1 : 0, state, 0, 1 }, SubstructureRedirectMask | SubstructureNotifyMask);
}

// Writes the property itself instead of asking the window manager. The whole list is replaced:
// true leaves full screen as the one state, false leaves an empty list, and other states such as
// maximised are lost either way.
bool writeFullScreenState (unsigned long window, bool fullScreen, const std::string& name)
{
    Connection connection (name);
    auto* display = connection.display;
    if (display == nullptr)
        return false;
    const auto state = XInternAtom (display, "_NET_WM_STATE", False);
    // Format 32 items go as longs, whatever the word size.
    const long fullScreenState = static_cast<long> (XInternAtom (display, "_NET_WM_STATE_FULLSCREEN", False));
    XChangeProperty (display, window, state, XA_ATOM, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (&fullScreenState), fullScreen ? 1 : 0);
    return XSync (display, False) != 0;
}

bool isFullScreen (unsigned long window, const std::string& name)
{
    Connection connection (name);
    auto* display = connection.display;
    if (display == nullptr)
        return false;
    const auto state = XInternAtom (display, "_NET_WM_STATE", True);
    const auto fullScreen = XInternAtom (display, "_NET_WM_STATE_FULLSCREEN", True);
    if (state == None || fullScreen == None)
        return false;

    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &remaining, &data)
            != Success
        || data == nullptr)
        return false;
    bool found = false;
    // Format 32 items come as longs, whatever the word size.
    const auto* atoms = reinterpret_cast<const long*> (data);
    // The format is tested before an item is read, because the data is an array of longs only for
    // format 32. An empty list simply gives false.
    for (unsigned long i = 0; i < count && format == 32; ++i)
        found = found || atoms[i] == static_cast<long> (fullScreen);
    XFree (data);
    return found;
}

// Returns the last bounds seen whether or not they satisfied the condition, so callers must test
// the result again. If the display cannot be opened, met is never called.
Bounds awaitBounds (unsigned long window, const std::string& name, const std::function<bool (const Bounds&)>& met,
                    int timeoutMs)
{
    Connection connection (name);
    auto* display = connection.display;
    if (display == nullptr)
        return {};
    // Selected before the first look, so that no change after it goes
    // unseen.
    XSelectInput (display, window, StructureNotifyMask | PropertyChangeMask);
    // bounds reads through a connection of its own, and the server keeps no order between
    // connections. Waiting here makes sure the selection is in force before that first read.
    XSync (display, False);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    for (;;)
    {
        const auto seen = bounds (window, name);
        if (met (seen))
            return seen;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
        // Checked after the look, so even a timeout of 0 looks once. The rest is cut to whole
        // milliseconds: 0.6 ms left counts as 0 and ends the wait.
        if (left <= 0)
            return seen;
        // XPending comes first because events that Xlib has already read no longer make the socket
        // readable; polling then could sleep through a change that has arrived.
        if (XPending (display) == 0)
        {
            pollfd events { ConnectionNumber (display), POLLIN, 0 };
            poll (&events, 1, static_cast<int> (left));
        }
        // What the events say does not matter, only that something changed. Emptying the queue
        // turns a burst into one new look and lets the next poll sleep. Property changes wake the
        // loop too, so met may also depend on properties.
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
        }
    }
}

bool hasInputFocus (unsigned long window, const std::string& name)
{
    Connection connection (name);
    auto* display = connection.display;
    if (display == nullptr)
        return false;
    Window focused = 0;
    int revertTo = 0;
    XGetInputFocus (display, &focused, &revertTo);
    // PointerRoot and None are no windows of a program.
    for (Window current = focused; current != 0 && current != PointerRoot;)
    {
        if (current == window)
            return true;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, current, &root, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree (children);
        current = current == root ? 0 : parent;
    }
    return false;
}

// Needs the XTest extension both at build time and on the server. pressKeys and drag ask this
// first.
bool canPressKeys (const std::string& name)
{
#if ECHOLITH_TESTS_HAVE_XTEST
    Connection connection (name);
    int event = 0, error = 0, major = 0, minor = 0;
    return connection.display != nullptr
           && XTestQueryExtension (connection.display, &event, &error, &major, &minor) != 0;
#else
    (void) name;
    return false;
#endif
}

bool pressKeys (const std::vector<std::string>& keysyms, const std::string& name)
{
#if ECHOLITH_TESTS_HAVE_XTEST
    if (! canPressKeys (name))
        return false;
    Connection connection (name);
    auto* display = connection.display;
    // All names are resolved before any key goes down, so an unknown one returns false without
    // leaving earlier keys pressed. A keycode carries no modifier: for a capital letter, the shift
    // key must be listed as well.
    std::vector<KeyCode> keys;
    for (const auto& keysym : keysyms)
    {
        const auto code = XKeysymToKeycode (display, XStringToKeysym (keysym.c_str()));
        if (code == 0)
            return false;
        keys.push_back (code);
    }
    for (const auto key : keys)
        XTestFakeKeyEvent (display, key, True, CurrentTime);
    // Released in reverse, as a hand would do it: Control_L and s become Control_L down, s down, s
    // up, Control_L up.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        XTestFakeKeyEvent (display, *key, False, CurrentTime);
    return XSync (display, False) != 0;
#else
    (void) keysyms;
    (void) name;
    return false;
#endif
}

bool drag (int fromX, int fromY, int toX, int toY, const std::string& name)
{
#if ECHOLITH_TESTS_HAVE_XTEST
    if (! canPressKeys (name))
        return false;
    Connection connection (name);
    auto* display = connection.display;
    // The -1 stands for the screen the pointer is on. Syncing after each motion has the server
    // process it before the next step is sent.
    const auto moveTo = [display] (int x, int y)
    {
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XSync (display, False);
    };
    moveTo (fromX, fromY);
    XTestFakeButtonEvent (display, 1, True, CurrentTime);
    XSync (display, False);
    // A window manager starts a move only once the pointer has gone a few
    // pixels, and follows it step by step.
    constexpr int steps = 10;
    // Equal start and end points skip the loop, leaving a plain click.
    for (int step = 1; step <= steps && (fromX != toX || fromY != toY); ++step)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
        // Multiplying before dividing keeps short distances from rounding to nothing, and the last
        // step lands exactly on the target. From (100, 50) to (200, 80), step 3 is at (130, 59)
        // and step 10 at (200, 80).
        moveTo (fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
    }
    XTestFakeButtonEvent (display, 1, False, CurrentTime);
    return XSync (display, False) != 0;
#else
    (void) fromX;
    (void) fromY;
    (void) toX;
    (void) toY;
    (void) name;
    return false;
#endif
}
}
