#include "support/WindowMapTrace.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

// A connection of its own that asks for the events of the root's children,
// which nobody may ask for on a bare server: the events of a frame, and of
// a window before a window manager takes it. The recording holds them.
struct WindowMapTrace::Selection
{
    explicit Selection (const std::string& name)
        : display (XOpenDisplay (name.empty() ? nullptr : name.c_str()))
    {
        if (display != nullptr)
            XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
    }

    ~Selection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    Display* const display;
};

WindowMapTrace::WindowMapTrace (const std::string& display)
    : selection (std::make_unique<Selection> (display))
{
    if (selection->display == nullptr)
        return;
    root = DefaultRootWindow (selection->display);
    XSync (selection->display, False);
    recording = std::make_unique<XRecording> (
        display, 0, XRecording::Ranges { X_ReparentWindow, X_ConfigureWindow, CreateNotify, ConfigureNotify },
        [this] (XRecording::Origin origin, unsigned long client, const unsigned char* data, std::size_t bytes)
        {
            if (origin == XRecording::Origin::server && bytes >= sizeof (xEvent))
                handle (data);
            else if (origin == XRecording::Origin::client && bytes >= sizeof (xReparentWindowReq))
                handleRequest (client, data);
        });
}

WindowMapTrace::~WindowMapTrace()
{
    // Nothing recorded may come in while the rest goes.
    recording.reset();
}

bool WindowMapTrace::isTracing() const noexcept
{
    return recording != nullptr && recording->isRecording();
}

void WindowMapTrace::read()
{
    if (! isTracing())
        return;
    // The root's events that came to the selection itself are of no use:
    // the recording holds them too.
    XSync (selection->display, True);
    recording->readWhatCame();
}

void WindowMapTrace::handle (const unsigned char* wireEvent)
{
    const auto& event = *reinterpret_cast<const xEvent*> (wireEvent);
    // A window manager's own configure notes (sent, not made by the server)
    // give the place in the root's terms, whatever the parent: the server's
    // notes alone tell where a window is.
    if ((event.u.u.type & 0x80) != 0)
        return;

    switch (event.u.u.type)
    {
        case CreateNotify:
        {
            const auto& e = event.u.createNotify;
            // Windows that bypass the window manager are known all the same:
            // i3 frames the windows it manages in such windows.
            windows[e.window] = { e.parent, e.x, e.y, e.width, e.height, e.borderWidth, false };
            if (e.parent == root && ! e.override)
                clients.insert (e.window);
            return;
        }
        case DestroyNotify:
            windows.erase (event.u.destroyNotify.window);
            clients.erase (event.u.destroyNotify.window);
            showingOf.erase (event.u.destroyNotify.window);
            framers.erase (event.u.destroyNotify.window);
            placesAsked.erase (event.u.destroyNotify.window);
            return;
        case MapNotify:
            if (auto known = windows.find (event.u.mapNotify.window); known != windows.end())
                known->second.mapped = true;
            break;
        case UnmapNotify:
            if (auto known = windows.find (event.u.unmapNotify.window); known != windows.end())
                known->second.mapped = false;
            break;
        case ReparentNotify:
        {
            const auto& e = event.u.reparent;
            if (auto known = windows.find (e.window); known != windows.end())
            {
                known->second.parent = e.parent;
                known->second.x = e.x;
                known->second.y = e.y;
            }
            // A window manager's frame: only what is put into it is a
            // client's.
            if (e.parent != root && clients.erase (e.parent) > 0)
                if (auto showing = showingOf.find (e.parent); showing != showingOf.end())
                {
                    shown[showing->second].window = 0;
                    showingOf.erase (showing);
                }
            break;
        }
        case ConfigureNotify:
        {
            const auto& e = event.u.configureNotify;
            if (auto known = windows.find (e.window); known != windows.end())
            {
                auto& w = known->second;
                w.x = e.x;
                w.y = e.y;
                w.width = e.width;
                w.height = e.height;
                w.border = e.borderWidth;
            }
            break;
        }
        default: return;
    }
    noteVisibleAreas();
}
void WindowMapTrace::handleRequest (unsigned long client, const unsigned char* request)
{
    if (request[0] == X_ReparentWindow)
    {
        const auto& reparent = *reinterpret_cast<const xReparentWindowReq*> (request);
        if (reparent.parent != root)
            framers[reparent.window] = client;
        else
            framers.erase (reparent.window);
        return;
    }
    if (request[0] != X_ConfigureWindow)
        return;

    // The values follow the request, one for each bit of the mask, in the
    // bits' order; x, y, width and height are the first four.
    const auto& configure = *reinterpret_cast<const xConfigureWindowReq*> (request);
    const auto* values = reinterpret_cast<const CARD32*> (&configure + 1);
    const auto framer = framers.find (configure.window);
    if (framer != framers.end() && framer->second == client)
        return;
    auto& asked = placesAsked[configure.window];
    auto changed = false;
    int* const fields[] = { &asked.x, &asked.y, &asked.width, &asked.height };
    for (unsigned bit = 0, value = 0; bit < 4; ++bit)
        if ((configure.mask & (1u << bit)) != 0)
        {
            const auto given = static_cast<int> (static_cast<INT32> (values[value++]));
            changed = changed || given != *fields[bit];
            *fields[bit] = given;
        }
    if (changed && framer != framers.end())
        ++askedWhenFramed[configure.window];
}
std::vector<WindowMapTrace::Showing> WindowMapTrace::showings() const
{
    std::vector<Showing> result;
    for (auto showing : shown)
        if (showing.window != 0)
        {
            if (const auto asked = askedWhenFramed.find (showing.window); asked != askedWhenFramed.end())
                showing.placesAskedWhenFramed = asked->second;
            result.push_back (showing);
        }
    return result;
}

void WindowMapTrace::clearShowings()
{
    shown.clear();
    showingOf.clear();
    askedWhenFramed.clear();
}

bool WindowMapTrace::isVisible (unsigned long window) const
{
    while (window != root)
    {
        const auto known = windows.find (window);
        if (known == windows.end() || ! known->second.mapped)
            return false;
        window = known->second.parent;
    }
    return true;
}

bool WindowMapTrace::areaOf (unsigned long window, Area& area) const
{
    const auto own = windows.find (window);
    if (own == windows.end())
        return false;
    area = { 0, 0, own->second.width, own->second.height };
    // Each window's place is that of its border in its parent's inside.
    while (window != root)
    {
        const auto known = windows.find (window);
        if (known == windows.end())
            return false;
        area.x += known->second.x + known->second.border;
        area.y += known->second.y + known->second.border;
        window = known->second.parent;
    }
    return true;
}

void WindowMapTrace::noteVisibleAreas()
{
    for (const auto window : clients)
    {
        Area area;
        if (! isVisible (window) || ! areaOf (window, area))
            continue;
        const auto showing = showingOf.find (window);
        if (showing == showingOf.end())
        {
            showingOf[window] = shown.size();
            shown.push_back ({ window, area, {} });
            continue;
        }
        auto& entry = shown[showing->second];
        const auto& last = entry.later.empty() ? entry.first : entry.later.back();
        if (area != last)
            entry.later.push_back (area);
    }
}
