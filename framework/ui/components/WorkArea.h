#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The part of a display that the desktop's panels and docks leave free to
// windows: the window manager's work area of the current desktop
// (_NET_WORKAREA), within the display. JUCE takes the whole display for it
// on Linux. Read anew at each call, as the panels may change at any time.
// A display without a window manager that publishes one, or whose
// published area is missing, malformed or beside the display, has the whole
// display. Reading causes no X error: the plug-in runs in hosts.
//
// Message thread only (JUCE's list of displays and its X connection).
namespace workarea
{
// In JUCE's logical pixels.
juce::Rectangle<int> ofDisplay (const juce::Displays::Display& display);

// The work area of the display that holds most of the bounds, or the
// nearest one; empty without any display.
juce::Rectangle<int> around (juce::Rectangle<int> bounds);

// The work area a dialog or an alert opened over the bounds shows in: the
// one around them, or the main display's where the bounds are empty (it
// opens over nothing).
juce::Rectangle<int> forWindowOver (juce::Rectangle<int> bounds);

// The window's own bounds moved as little as it takes for them and the
// frame around them to lie inside the area, as far as they fit; a window
// larger than the area keeps its top left corner inside it, where the title
// bar is. The size stays. Unchanged for an empty area.
juce::Rectangle<int> keepInside (juce::Rectangle<int> windowBounds, juce::BorderSize<int> frame,
                                 juce::Rectangle<int> area);
}
