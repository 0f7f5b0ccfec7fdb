#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// What the end-to-end tests ask of the X server about another process's
// windows, over Xlib and kept apart from JUCE's headers (Xlib's macros clash
// with JUCE's names). Each call opens a connection of its own, on the given
// display or, when that is empty, on $DISPLAY. X errors of these calls (a
// window that went away meanwhile) are the calls' own business and never
// reach the test's error recorder.
namespace programwindows
{
// Whether the X server knows an atom of that name; asked without making it.
bool atomExists (const std::string& atomName, const std::string& display);

// The names of the protocols the window takes part in (WM_PROTOCOLS): what
// a window manager reads to know whether it may ask the window to close,
// or must kill its client.
std::vector<std::string> protocols (unsigned long window, const std::string& display);

// Whether a window manager that follows the desktop conventions manages the
// screen.
bool hasWindowManager (const std::string& display);

// The viewable top-level window with that WM_NAME whose _NET_WM_PID is the
// process, also inside a window manager's frame; 0 when there is none.
unsigned long find (const std::string& name, long pid, const std::string& display = {});

// Every such window, bottom first: the program's alerts take its name too.
std::vector<unsigned long> findEvery (const std::string& name, long pid, const std::string& display);

// Asks the window to close as a window manager does: a WM_PROTOCOLS client
// message carrying WM_DELETE_WINDOW.
bool requestClose (unsigned long window, const std::string& display = {});

struct Bounds
{
    int x = 0, y = 0, width = 0, height = 0;

    bool operator== (const Bounds& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// "x, y, width x height", for failure messages.
std::ostream& operator<< (std::ostream& out, const Bounds& b);

// Where the window's own area (inside any frame) lies on the screen; empty
// when it cannot tell.
Bounds bounds (unsigned long window, const std::string& display = {});

// Asks the window manager to put the window into full screen or take it
// out, as its key binding does: a _NET_WM_STATE client message to the root.
bool requestFullScreen (unsigned long window, bool fullScreen, const std::string& display);

// Writes the window's _NET_WM_STATE as a window manager does once it has
// put the window into full screen or taken it out, holding only that state
// or none. The window manager itself hears nothing of it, and the window's
// place and size stay as they are.
bool writeFullScreenState (unsigned long window, bool fullScreen, const std::string& display);

// Whether the window's _NET_WM_STATE holds _NET_WM_STATE_FULLSCREEN.
bool isFullScreen (unsigned long window, const std::string& display);

// Waits until the window's bounds meet the condition, blocked on the events
// that change them (ConfigureNotify, also the window manager's synthetic
// ones, and PropertyNotify), and gives up after the time. Gives the last
// bounds seen; the condition's answer for them tells whether it was met.
Bounds awaitBounds (unsigned long window, const std::string& display, const std::function<bool (const Bounds&)>& met,
                    int timeoutMs);

// Asks for the window's size as another client would: a window manager
// decides what becomes of it, and without one the server resizes it.
bool resizeWindow (unsigned long window, int width, int height, const std::string& display);

// The frame a window manager put around the window (_NET_FRAME_EXTENTS);
// all 0 without one.
struct Frame
{
    int left = 0, right = 0, top = 0, bottom = 0;
};
Frame frameExtents (unsigned long window, const std::string& display);

// What the window tells a window manager of its sizes (WM_NORMAL_HINTS):
// each part only when its flag is set.
struct SizeHints
{
    bool hasMinimum = false, hasMaximum = false, hasAspect = false;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    // Width to height, as whole numbers.
    int narrowestX = 0, narrowestY = 0, widestX = 0, widestY = 0;
};
SizeHints sizeHints (unsigned long window, const std::string& display);

// Whether the window, or a window inside it, holds the server's input
// focus.
bool hasInputFocus (unsigned long window, const std::string& display);

// Whether the server takes keys made up by a client (the XTEST extension),
// and these tests were built with its library.
bool canPressKeys (const std::string& display);

// Presses the keys, named by their keysyms ("Control_L", "comma", "Return",
// "t"), one after another and lets them go in the reverse order, as fingers
// play a chord. The server sends them to the window that holds its input
// focus, as it does a user's. False when a key is not on the server's
// keyboard, or the server takes no made-up keys.
bool pressKeys (const std::vector<std::string>& keysyms, const std::string& display);

// Drags with the left mouse button through the X server, as a hand does:
// pressed at the first point, moved in steps to the last, let go there. A
// click when both are the same. False when the server takes no made-up
// input.
bool drag (int fromX, int fromY, int toX, int toY, const std::string& display);

struct Capture
{
    int width = 0;
    int height = 0;
    // 0xAARRGGBB, row by row.
    std::vector<std::uint32_t> pixels;
};

// The window's content as the server holds it; empty when it cannot.
Capture capture (unsigned long window, const std::string& display = {});

// The whole screen, a window manager's frames included.
Capture captureScreen (const std::string& display);
}
