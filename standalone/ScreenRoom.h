#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The room the main window has on the display it stands on: the display's
// work area as the window manager publishes it at the time, the part that
// the desktop's panels and docks leave free, which the window
// with the frame the window manager puts around it never outgrows by a size
// of its own. Sizes and places in JUCE's logical pixels; the window's bounds
// are its own area, without the frame.
//
// Threads: message thread (JUCE's list of displays), except for a room
// made of given areas.
class ScreenRoom
{
public:
    ScreenRoom (juce::Rectangle<int> windowBounds, juce::BorderSize<int> frame);
    // Of a display with these areas.
    ScreenRoom (juce::Rectangle<int> workArea, juce::Rectangle<int> displayArea, juce::BorderSize<int> frame);

    // The work area and the whole area of the display that holds most of
    // the bounds, or the nearest one; empty without any display.
    static ScreenRoom around (juce::Rectangle<int> windowBounds);
    juce::Rectangle<int> getWorkArea() const noexcept { return workArea; }
    juce::Rectangle<int> getDisplayArea() const noexcept { return displayArea; }

    // The largest size the window can take inside the work area.
    juce::Point<int> largestWindowSize() const;

    // The bounds moved as little as it takes for the window and its frame to
    // lie inside the work area, as far as they fit; the size stays.
    juce::Rectangle<int> keepInside (juce::Rectangle<int> windowBounds) const;

    // The whole display's size: full screen takes no less.
    juce::Point<int> displaySize() const;

private:
    juce::Rectangle<int> workArea;
    juce::Rectangle<int> displayArea;
    juce::BorderSize<int> frame;
};
