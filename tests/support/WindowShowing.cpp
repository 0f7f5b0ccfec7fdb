/*
 * Judges the showings a trace collected against where a JUCE window should have appeared. The
 * checks run from simple to derived: on the desktop, shown once and unchanged, no further place
 * asked for, size, present bounds, and last the centred place worked out from the screen and the
 * frame. The first check that fails returns with its own message. The showings are taken as passed
 * in, so the trace has to be read before the call.
 */
#include "support/WindowShowing.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
std::string describe (const std::vector<WindowMapTrace::Showing>& showings)
{
    const auto text = [] (const WindowMapTrace::Area& a)
    {
        return std::to_string (a.x) + "," + std::to_string (a.y) + " " + std::to_string (a.width) + "x"
               + std::to_string (a.height);
    };
    std::string all;
    for (const auto& showing : showings)
    {
        all += "window " + std::to_string (showing.window) + " first " + text (showing.first);
        for (const auto& later : showing.later)
            all += ", then " + text (later);
        all += "; ";
    }
    return all;
}
}

testing::AssertionResult showedWholeOnce (const std::vector<WindowMapTrace::Showing>& showings,
                                          juce::TopLevelWindow& window, juce::Rectangle<int> over,
                                          juce::Point<int> contentSize)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return testing::AssertionFailure() << "the window is not on the desktop";
    const auto handle = static_cast<unsigned long> (juce::pointer_sized_uint (peer->getNativeHandle()));
    // An empty list, a second window or another area taken while visible all fail here. The size
    // is tested first because the rest of the function relies on front().
    if (showings.size() != 1 || showings.front().window != handle || ! showings.front().later.empty())
        return testing::AssertionFailure() << "window " << handle << " showed as " << describe (showings);
    if (showings.front().placesAskedWhenFramed > 0)
        return testing::AssertionFailure()
               << "the window asked for another place " << showings.front().placesAskedWhenFramed
               << " times once the window manager had framed it";

    const auto& first = showings.front().first;
    const juce::Rectangle<int> area (first.x, first.y, first.width, first.height);
    if (! contentSize.isOrigin() && (area.getWidth() != contentSize.x || area.getHeight() != contentSize.y))
        return testing::AssertionFailure()
               << "showed at " << area.toString() << " for a content of " << contentSize.toString();
    if (window.getScreenBounds() != area)
        return testing::AssertionFailure()
               << "showed at " << area.toString() << " but stands at " << window.getScreenBounds().toString();

    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (over);
    if (display == nullptr)
        return testing::AssertionFailure() << "no display under " << over.toString();
    const auto screen = display->userArea.reduced (12);
    // Without a known frame the border is zero, and the window's own area is what gets centred and
    // kept inside.
    const auto known = peer->getFrameSizeIfPresent();
    const auto frame = known ? *known : juce::BorderSize<int>();
    // The frame, centred with the window, moved inside; its top left corner
    // first where it is larger.
    auto framed = frame.addedTo (area.withCentre (over.getCentre()));
    // A 200 x 100 window with a frame of 20 on top, over a centre of 50,50 on a screen reduced to
    // start at 12,12: the framed area starts at -50,-20, moves to 12,12, and leaves the window at
    // 12,32.
    framed.setPosition (std::max (screen.getX(), std::min (framed.getX(), screen.getRight() - framed.getWidth())),
                        std::max (screen.getY(), std::min (framed.getY(), screen.getBottom() - framed.getHeight())));
    const auto centred = frame.subtractedFrom (framed);
    const auto offset = area.getPosition() - centred.getPosition();
    // Centres are whole pixels, so halving an odd size drops half of one; one pixel off passes,
    // two fail.
    if (std::abs (offset.x) > 1 || std::abs (offset.y) > 1)
        return testing::AssertionFailure() << "showed at " << area.toString() << " for " << centred.toString()
                                           << " in a frame of top " << frame.getTop() << ", left " << frame.getLeft();
    return testing::AssertionSuccess();
}
