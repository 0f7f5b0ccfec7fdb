#include "ProgramWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace
{
int ignoreError (Display*, XErrorEvent*)
{
    return 0;
}

// A connection whose errors are dropped while it is open; the handler that
// was installed before comes back, after every request has been answered.
class Connection
{
public:
    Connection()
        : display (XOpenDisplay (nullptr)),
          previousHandler (XSetErrorHandler (ignoreError))
    {
    }

    ~Connection()
    {
        if (display != nullptr)
        {
            XSync (display, False);
            XCloseDisplay (display);
        }
        XSetErrorHandler (previousHandler);
    }

    Display* const display;

private:
    const XErrorHandler previousHandler;
};

long processOf (Display* display, Window window)
{
    const auto pidAtom = XInternAtom (display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return -1;

    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                            &data)
            != Success
        || data == nullptr)
        return -1;

    const auto pid = count == 1 && format == 32 ? static_cast<long> (*reinterpret_cast<unsigned long*> (data)) : -1;
    XFree (data);
    return pid;
}

// JUCE writes WM_NAME as UTF8_STRING, which XFetchName does not read.
bool isNamed (Display* display, Window window, const std::string& name)
{
    XTextProperty text {};
    if (XGetWMName (display, window, &text) == 0 || text.value == nullptr)
        return false;
    const bool same = text.format == 8 && name == std::string (reinterpret_cast<const char*> (text.value), text.nitems);
    XFree (text.value);
    return same;
}

bool isViewable (Display* display, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}
}

namespace programwindows
{
void createWindowManagerAtoms()
{
    Connection connection;
    if (connection.display == nullptr)
        return;
    for (const char* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING" })
        XInternAtom (connection.display, name, False);
}

unsigned long find (const std::string& name, long pid)
{
    Connection connection;
    auto* display = connection.display;
    if (display == nullptr)
        return 0;

    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return 0;

    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        if (isNamed (display, children[i], name) && processOf (display, children[i]) == pid
            && isViewable (display, children[i]))
            found = children[i];
    if (children != nullptr)
        XFree (children);
    return found;
}

bool requestClose (unsigned long window)
{
    Connection connection;
    auto* display = connection.display;
    if (display == nullptr)
        return false;

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long> (XInternAtom (display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    return XSendEvent (display, window, False, NoEventMask, &event) != 0;
}

Capture capture (unsigned long window)
{
    Connection connection;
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
    if (image == nullptr)
        return {};

    Capture result;
    result.width = attributes.width;
    result.height = attributes.height;
    result.pixels.reserve (static_cast<size_t> (result.width) * static_cast<size_t> (result.height));
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            result.pixels.push_back (0xff000000u
                                     | (static_cast<std::uint32_t> (XGetPixel (image.get(), x, y)) & 0xffffffu));
    return result;
}
}
