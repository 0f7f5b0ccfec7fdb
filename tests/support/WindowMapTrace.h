#pragma once

#include "support/XRecording.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Follows the windows that clients create on the display while the trace
// lives, as the X server tells of them: where each one's own area stood the
// moment it first became visible, inside a window manager's frame or not,
// and every other place or size it took while visible. It reads the events
// the server delivers to every client (its RECORD extension), so nothing is
// missed for want of asking in time, and never asks the server afterwards
// where a window is: a window that showed for a few milliseconds at another
// size counts as it showed.
//
// Windows a window manager creates to frame others are no client windows
// here, nor are windows that bypass the window manager (menus, tooltips).
//
// It also counts, for each window, the places and sizes its client asked
// for it, once a window manager had framed it, that differ from those asked
// before: a window shown at its own place has no reason to ask for another,
// and a place it asks then may be one it read while the manager framed it,
// the screen's corner.
//
// Test thread only.
class WindowMapTrace
{
public:
    struct Area
    {
        int x = 0, y = 0, width = 0, height = 0;

        bool operator== (const Area& other) const
        {
            return x == other.x && y == other.y && width == other.width && height == other.height;
        }
        bool operator!= (const Area& other) const { return ! (*this == other); }
    };

    struct Showing
    {
        unsigned long window = 0;
        Area first;
        // Each other area the window took while visible, in order.
        std::vector<Area> later;
        // Other places and sizes asked once it was framed; 0 where nothing
        // framed it.
        int placesAskedWhenFramed = 0;
    };

    // On the given display, or on $DISPLAY when it is empty.
    explicit WindowMapTrace (const std::string& display = {});
    ~WindowMapTrace();

    // False where the server or this build has no RECORD extension.
    bool isTracing() const noexcept;

    // Takes in what the server told until now.
    void read();

    // The client windows that became visible so far, in the order they first
    // did.
    std::vector<Showing> showings() const;

    // Forgets the showings so far; the windows stay known.
    void clearShowings();

private:
    struct Selection;
    struct KnownWindow
    {
        unsigned long parent = 0;
        int x = 0, y = 0, width = 0, height = 0, border = 0;
        bool mapped = false;
    };

    void handle (const unsigned char* wireEvent);
    void handleRequest (unsigned long client, const unsigned char* request);
    bool isVisible (unsigned long window) const;
    bool areaOf (unsigned long window, Area& area) const;
    void noteVisibleAreas();

    std::unique_ptr<Selection> selection;
    unsigned long root = 0;
    std::map<unsigned long, KnownWindow> windows;
    std::map<unsigned long, std::size_t> showingOf;
    // Made as top-level windows, by clients; frames leave this set when a
    // window is put into them.
    std::set<unsigned long> clients;
    std::vector<Showing> shown;
    // The client that put each window into a frame; the last place and size
    // other clients asked for each window, and how often they asked for
    // another once it was framed.
    std::map<unsigned long, unsigned long> framers;
    std::map<unsigned long, Area> placesAsked;
    std::map<unsigned long, int> askedWhenFramed;
    // Last, to end before what it fills goes.
    std::unique_ptr<XRecording> recording;

    WindowMapTrace (const WindowMapTrace&) = delete;
    WindowMapTrace& operator= (const WindowMapTrace&) = delete;
};
