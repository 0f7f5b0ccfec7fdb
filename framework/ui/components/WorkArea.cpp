// JUCE's own switch for code that talks to the X server beside it: it
// declares JUCE's X connection and its table of Xlib functions. Xlib's
// macros clash with other files' names, so this file builds on its own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "framework/ui/components/WorkArea.h"

#include "framework/ui/components/XDisplayAccess.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace
{
namespace xutil = juce::XWindowSystemUtilities;

// More desktops than any desktop has: a larger number is taken for a
// malformed one.
constexpr long mostDesktops = 1024;

// A CARDINAL property of the root window as its values, format 32 items
// arriving as longs; none when it is missing or malformed.
std::optional<std::vector<long>> rootCardinals (::Display* connection, const char* name, long count)
{
    const auto property = xutil::Atoms::getIfExists (connection, name);
    if (property == None)
        return std::nullopt;
    // Asked from the start: an offset past the property's end is an X error.
    const xutil::GetXProperty values (connection, xdisplay::rootWindow (connection), property, 0, count, false,
                                      XA_CARDINAL);
    if (! values.success || values.actualType != XA_CARDINAL || values.actualFormat != 32 || values.data == nullptr
        || values.numItems < static_cast<unsigned long> (count))
        return std::nullopt;
    const auto* items = reinterpret_cast<const long*> (values.data);
    return std::vector<long> (items, items + count);
}

// The work area of the current desktop, in physical pixels of the whole
// screen; none when the window manager publishes none.
std::optional<juce::Rectangle<int>> publishedWorkArea()
{
    auto* connection = xdisplay::connection();
    if (connection == nullptr)
        return std::nullopt;
    const xutil::ScopedXLock lock;
    long desktop = 0;
    if (const auto current = rootCardinals (connection, "_NET_CURRENT_DESKTOP", 1))
        desktop = current->front();
    if (desktop < 0 || desktop >= mostDesktops)
        return std::nullopt;
    // x, y, width and height for each desktop in turn.
    const auto areas = rootCardinals (connection, "_NET_WORKAREA", (desktop + 1) * 4);
    if (! areas)
        return std::nullopt;
    const auto* area = areas->data() + desktop * 4;
    const auto fits = [] (long value) { return value >= 0 && value <= std::numeric_limits<int>::max(); };
    if (! std::all_of (area, area + 4, fits))
        return std::nullopt;
    const juce::Rectangle<int> published (static_cast<int> (area[0]), static_cast<int> (area[1]),
                                          static_cast<int> (area[2]), static_cast<int> (area[3]));
    if (published.isEmpty())
        return std::nullopt;
    return published;
}
}

namespace workarea
{
juce::Rectangle<int> ofDisplay (const juce::Displays::Display& display)
{
    const auto published = publishedWorkArea();
    if (! published)
        return display.userArea;
    // One area for the whole screen: each display has its part of it.
    const auto logical = juce::Desktop::getInstance().getDisplays().physicalToLogical (*published, &display);
    const auto within = logical.getIntersection (display.userArea);
    return within.isEmpty() ? display.userArea : within;
}

juce::Rectangle<int> around (juce::Rectangle<int> bounds)
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (bounds))
        return ofDisplay (*display);
    return {};
}

juce::Rectangle<int> forWindowOver (juce::Rectangle<int> bounds)
{
    if (! bounds.isEmpty())
        return around (bounds);
    if (const auto* main = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return ofDisplay (*main);
    return {};
}

juce::Rectangle<int> keepInside (juce::Rectangle<int> windowBounds, juce::BorderSize<int> frame,
                                 juce::Rectangle<int> area)
{
    if (area.isEmpty())
        return windowBounds;
    const auto framed = frame.addedTo (windowBounds);
    const auto x = juce::jmax (area.getX(), juce::jmin (framed.getX(), area.getRight() - framed.getWidth()));
    const auto y = juce::jmax (area.getY(), juce::jmin (framed.getY(), area.getBottom() - framed.getHeight()));
    return frame.subtractedFrom (framed.withPosition (x, y));
}
}
