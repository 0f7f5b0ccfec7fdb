#pragma once

#include <string>

// A dock or panel as a desktop has one: a window along one edge of the
// screen that reserves its strip (_NET_WM_STRUT_PARTIAL), so that a window
// manager leaves it out of the work area it publishes. Over a connection of
// its own, kept apart from JUCE's headers (Xlib's macros clash with JUCE's
// names); the window goes when this does.
class DockWindow
{
public:
    enum class Edge
    {
        top,
        bottom,
        left,
        right
    };

    struct Area
    {
        int x = 0, y = 0, width = 0, height = 0;

        bool operator== (const Area& other) const
        {
            return x == other.x && y == other.y && width == other.width && height == other.height;
        }
    };

    // Shows the dock, thickness pixels across, on the display's screen of
    // that size.
    DockWindow (const std::string& display, Edge edge, int thickness, int screenWidth, int screenHeight);
    ~DockWindow();

    // Why it does not show; empty once it does.
    const std::string& getError() const noexcept { return error; }

    // The screen without the dock's strip.
    Area spaceLeft() const noexcept { return left; }

    // Waits until the window manager publishes the space left as the work
    // area of its current desktop; why it did not, empty once it does.
    std::string awaitWorkArea();

private:
    struct Connection;

    Connection* connection = nullptr;
    unsigned long window = 0;
    Area left;
    std::string error;

    DockWindow (const DockWindow&) = delete;
    DockWindow& operator= (const DockWindow&) = delete;
};
