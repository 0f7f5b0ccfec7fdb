/*
 * Shows a plain window along one screen edge that asks window managers to keep its strip free, and
 * waits until the published work area leaves that strip out. The constructor works out both the
 * dock's place and the space left, which awaitWorkArea later compares with the root window's
 * property. Both use the one connection opened at the start, and the window lives as long as that
 * does.
 */
#include "DockWindow.h"
#include "support/XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <poll.h>
#include <string>
#include <vector>

namespace
{
constexpr auto workAreaTimeout = std::chrono::seconds (30);
}

struct DockWindow::Connection
{
    Display* display;
};

DockWindow::DockWindow (const std::string& name, Edge edge, int thickness, int screenWidth, int screenHeight)
{
    auto* display = XOpenDisplay (name.c_str());
    if (display == nullptr)
    {
        error = "cannot open display " + name;
        return;
    }
    // Made only once the display is open: a null connection tells awaitWorkArea and the destructor
    // that there is no dock.
    connection = new Connection { display };

    // Where the dock stands, and the twelve numbers of its strut: the
    // strip's width at the left, right, top and bottom edges, then the
    // start and end of each strip along its edge.
    Area dock { 0, 0, screenWidth, screenHeight };
    // Xlib takes property data of format 32 as an array of long, even where a long has 64 bits.
    long strut[12] = {};
    left = dock;
    switch (edge)
    {
        // A dock of 40 on a 1280 x 1024 screen leaves 1280 x 984 from y 40; its strip runs from 0
        // to 1279, as the end is the last pixel and not one past it.
        case Edge::top:
            dock.height = thickness;
            left = { 0, thickness, screenWidth, screenHeight - thickness };
            strut[2] = thickness;
            strut[8] = 0;
            strut[9] = screenWidth - 1;
            break;
        // With the same numbers the dock starts at y 984, and the space left keeps its origin at
        // 0, 0.
        case Edge::bottom:
            dock = { 0, screenHeight - thickness, screenWidth, thickness };
            left = { 0, 0, screenWidth, screenHeight - thickness };
            strut[3] = thickness;
            strut[10] = 0;
            strut[11] = screenWidth - 1;
            break;
        case Edge::left:
            dock.width = thickness;
            left = { thickness, 0, screenWidth - thickness, screenHeight };
            strut[0] = thickness;
            strut[4] = 0;
            strut[5] = screenHeight - 1;
            break;
        // Here the dock starts at x 1240, and the strip's start and end count along the height, 0
        // to 1023.
        case Edge::right:
            dock = { screenWidth - thickness, 0, thickness, screenHeight };
            left = { 0, 0, screenWidth - thickness, screenHeight };
            strut[1] = thickness;
            strut[6] = 0;
            strut[7] = screenHeight - 1;
            break;
    }

    // A slate colour, to tell the dock apart in screenshots.
    XSetWindowAttributes attributes {};
    attributes.background_pixel = 0x4a5a78;
    window = XCreateWindow (display, DefaultRootWindow (display), dock.x, dock.y, unsigned (dock.width),
                            unsigned (dock.height), 0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel,
                            &attributes);
    const auto type = XInternAtom (display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty (display, window, XInternAtom (display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (&type), 1);
    XChangeProperty (display, window, XInternAtom (display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                     PropModeReplace, reinterpret_cast<const unsigned char*> (strut), 12);
    // The older form of the strut is the first four numbers alone, so the same array serves.
    XChangeProperty (display, window, XInternAtom (display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (strut), 4);
    // Mapped after the properties are set, so a window manager that meets the window finds its
    // type and strut.
    XMapWindow (display, window);
    // Returns once the server has handled the requests, so the dock is there for a window manager
    // started next.
    XSync (display, False);
}

DockWindow::~DockWindow()
{
    if (connection == nullptr)
        return;
    // Closing the connection also destroys the window, so it needs no call of its own.
    XCloseDisplay (connection->display);
    delete connection;
}

std::string DockWindow::awaitWorkArea()
{
    if (connection == nullptr)
        return error;
    auto* display = connection->display;
    const auto root = DefaultRootWindow (display);
    // Asked for before the first read, so that a change after that read sends an event.
    XSelectInput (display, root, PropertyChangeMask);
    XSync (display, False);

    // Woken by each change of the root's properties, the work area among
    // them.
    const auto deadline = std::chrono::steady_clock::now() + workAreaTimeout;
    std::string result = "the window manager published no work area without the dock within "
                         + std::to_string (workAreaTimeout.count()) + " s";
    std::vector<long> areas;
    while (std::chrono::steady_clock::now() < deadline)
    {
        const auto desktops = xserver::windowProperty (display, root, "_NET_CURRENT_DESKTOP");
        const auto current = desktops.empty() ? 0 : desktops.front();
        areas = xserver::windowProperty (display, root, "_NET_WORKAREA");
        // The property holds four numbers for each desktop. Desktop 1 therefore needs at least
        // eight, and its area starts at index 4; with fewer, the loop waits for the next change.
        if (current >= 0 && areas.size() >= size_t (current + 1) * 4)
        {
            const auto* area = areas.data() + current * 4;
            if (Area { int (area[0]), int (area[1]), int (area[2]), int (area[3]) } == left)
            {
                result.clear();
                break;
            }
        }
        // Empties Xlib's own queue, since poll watches the socket alone and does not see events
        // already read from it.
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
        }
        pollfd wake { ConnectionNumber (display), POLLIN, 0 };
        // A change that came after the read above may have been drained with the rest and wakes
        // nothing, so the wait ends after 200 ms at the latest and the properties are read again.
        poll (&wake, 1, 200);
    }
    if (! result.empty())
    {
        // Adds the numbers last read, to tell a wrong work area from none at all.
        result += "; it published";
        for (const auto number : areas)
            result += " " + std::to_string (number);
    }
    // Ends the reports and clears those already sent, so that no events pile up on a connection
    // that is not read afterwards.
    XSelectInput (display, root, NoEventMask);
    XSync (display, False);
    while (XPending (display) > 0)
    {
        XEvent event;
        XNextEvent (display, &event);
    }
    return result;
}
