/*
 * Opens the editor inside a plain X window and drives it with the host's editor messages. The
 * constructor maps the host window, passes it to the plug-in and idles until a viewable child
 * appears, which it takes as the editor's window. Waiting goes through idleUntil, which gives the
 * plug-in idle time before each check.
 */
#include "HostedEditor.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{
constexpr int hostWindowWidth = 1300;
constexpr int hostWindowHeight = 700;

bool isViewable (Display* display, Window window)
{
    // IsViewable means that the window and all its ancestors are mapped, so a mapped child of a
    // hidden window does not count.
    XWindowAttributes attributes {};
    return window != 0 && XGetWindowAttributes (display, window, &attributes) != 0
           && attributes.map_state == IsViewable;
}

std::vector<Window> childrenOf (Display* display, Window parent)
{
    Window root = 0, parentOfParent = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) != 0)
        found.assign (children, children + count);
    if (children != nullptr)
        XFree (children);
    return found;
}
}

struct HostedEditor::Connection
{
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    Display* display = XOpenDisplay (nullptr);
};

HostedEditor::HostedEditor (VstHost& hostToUse)
    : host (hostToUse),
      connection (std::make_unique<Connection>())
{
    auto* display = connection->display;
    // Both windows stay 0 here, so isOpen is false and the destructor makes no X call on the
    // missing display.
    if (display == nullptr)
        return;
    const int screen = DefaultScreen (display);
    hostWindow = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, hostWindowWidth, hostWindowHeight, 0,
                                      0, BlackPixel (display, screen));
    XMapWindow (display, hostWindow);
    // Xlib buffers requests; the window has to exist on the server before the plug-in is given its
    // number.
    XSync (display, False);

    if (host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (hostWindow)) != 1)
        return;
    idleUntil (
        [this, display]
        {
            const auto children = childrenOf (display, hostWindow);
            if (children.empty() || ! isViewable (display, children.front()))
                return false;
            editorWindow = children.front();
            return true;
        });
}

// Sends effEditClose if the editor is still open, so the host must outlive this object. The
// connection is a member and closes only after this body.
HostedEditor::~HostedEditor()
{
    close();
    if (hostWindow != 0)
        XDestroyWindow (connection->display, hostWindow);
}

bool HostedEditor::idleUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    while (std::chrono::steady_clock::now() < end)
    {
        host.dispatch (effEditIdle);
        XSync (connection->display, False);
        if (condition())
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    // Asks once more after the last sleep, and at least once even with a timeout of 0.
    return condition();
}

void HostedEditor::idleFor (int milliseconds)
{
    idleUntil ([] { return false; }, milliseconds);
}

void HostedEditor::focus()
{
    XSetInputFocus (connection->display, editorWindow, RevertToParent, CurrentTime);
    XSync (connection->display, False);
}

int HostedEditor::width() const
{
    XWindowAttributes attributes {};
    XGetWindowAttributes (connection->display, editorWindow, &attributes);
    return attributes.width;
}

int HostedEditor::innerWindows() const
{
    return static_cast<int> (childrenOf (connection->display, editorWindow).size());
}

int HostedEditor::otherWindowsShown() const
{
    auto* display = connection->display;
    int shown = 0;
    for (const auto window : childrenOf (display, DefaultRootWindow (display)))
        if (window != hostWindow && isViewable (display, window))
            ++shown;
    return shown;
}

void HostedEditor::close()
{
    if (editorWindow == 0)
        return;
    host.dispatch (effEditClose);
    // Skipped after destroyHostWindow, when there is no window left to query.
    if (hostWindow != 0)
        idleUntil ([this] { return childrenOf (connection->display, hostWindow).empty(); });
    // Makes a second call, such as the destructor's, do nothing.
    editorWindow = 0;
}

void HostedEditor::destroyHostWindow()
{
    if (hostWindow == 0)
        return;
    XDestroyWindow (connection->display, hostWindow);
    XSync (connection->display, False);
    // Keeps the destructor from destroying it twice. editorWindow stays set, so close still sends
    // effEditClose.
    hostWindow = 0;
}
