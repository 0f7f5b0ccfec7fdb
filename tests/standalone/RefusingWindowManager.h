#pragma once

#include <memory>
#include <string>

// A small window manager for one test, on a display that has none yet. It
// maps the windows asked for, gives them the input focus, back to the one
// shown before when one goes, and tells of a frame around them
// (_NET_FRAME_EXTENTS, also on request before the map) without drawing one. It answers each configure request of a window as
// told: granted as asked, or refused with the window's own geometry (the
// synthetic ConfigureNotify a window manager sends for a request it does not
// grant), as a window manager that keeps a window at a size of its own
// does. It resizes a window of its own accord, as a maximise or a tiling
// does, and changes the frame it tells of, as a change of decorations does.
//
// Threads: it serves the display on a thread of its own, over an XCB
// connection of its own (XCB keeps its errors to the connection that caused
// them, where Xlib would hand them to the test's error recorder). The
// public members are for the test thread; those that change something wait
// until the X server has done it.
class RefusingWindowManager
{
public:
    struct Frame
    {
        int left = 0, right = 0, top = 0, bottom = 0;
    };

    struct Bounds
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Manages the display's screen with this frame around every window,
    // granting requests until told to refuse them.
    RefusingWindowManager (const std::string& display, Frame frame);
    ~RefusingWindowManager();

    // Why it does not manage the screen; empty once it does.
    const std::string& getError() const noexcept;

    // From now on, refuses every configure request, or grants it.
    void refuseRequests (bool refuse);

    // Gives the window these bounds itself.
    bool impose (unsigned long window, Bounds bounds);

    // Tells of this frame around the window from now on.
    bool changeFrame (unsigned long window, Frame frame);

private:
    struct Server;
    std::unique_ptr<Server> server;

    RefusingWindowManager (const RefusingWindowManager&) = delete;
    RefusingWindowManager& operator= (const RefusingWindowManager&) = delete;
};
