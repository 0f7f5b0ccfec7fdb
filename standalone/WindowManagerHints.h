#pragma once

#include <juce_graphics/juce_graphics.h>

namespace juce
{
class ComponentPeer;
}

// What the main window asks of the desktop's window manager beyond JUCE and
// beyond what every window learns of it (WindowManagerFrame.h). Without a
// window manager there is nothing to ask.
//
// Threads: message thread, over JUCE's own display connection.
namespace windowmanager
{
// Moves the window so that the window manager, which puts the frame where
// the window stands (the window's gravity is JUCE's north-west), leaves the
// window itself where its bounds say. For a window not mapped yet: JUCE
// allows for the frame itself only once it knows its size, which a new
// window does not; without this, the window would creep by the frame's size
// at every start. And for bounds JUCE takes for the window's already, to
// which it sends nothing.
void placeInsideFrame (juce::ComponentPeer& peer, juce::BorderSize<int> frame);

// The sizes a window manager may give the window, in JUCE's logical pixels,
// and the range of its width-to-height ratio, as ratios of whole numbers.
struct SizeLimits
{
    juce::Point<int> minimum, maximum;
    juce::Point<int> narrowest, widest;
    // The ratios are told: none while the window stands at a size the
    // window manager gave.
    bool shaped = true;
    // The window stands where its own area is to be, the frame around it
    // (X's static gravity), not where the frame's corner is to be: JUCE
    // asks so until it knows the frame.
    bool ownArea = false;

    bool operator== (const SizeLimits& other) const
    {
        return minimum == other.minimum && maximum == other.maximum && narrowest == other.narrowest
               && widest == other.widest && shaped == other.shaped && ownArea == other.ownArea;
    }
};

// Tells the window manager the limits (WM_NORMAL_HINTS), keeping the place
// and size JUCE put there. JUCE writes the hints anew, without limits,
// whenever it moves or resizes the window: so this is asked after each
// move and resize, and writes only when the limits are not there.
void setSizeLimits (juce::ComponentPeer& peer, const SizeLimits& limits);

// Whether the window shows on the screen: a window manager maps it once it
// has framed and placed it.
bool isViewable (juce::ComponentPeer& peer);

// Where the window stands on the screen as the X server has it now, in
// JUCE's logical pixels: JUCE's own bounds follow only as it reads the
// server's events. Empty when that cannot be read.
juce::Rectangle<int> boundsOnScreen (juce::ComponentPeer& peer);

// Whether the window manager shows the window full screen now
// (_NET_WM_STATE_FULLSCREEN), however it was asked to: by its own key
// binding or menu, or by the window before it was mapped.
bool isFullScreen (juce::ComponentPeer& peer);

// Asks the window manager to show a mapped window full screen, or no
// longer, as its own key binding does; it keeps the bounds the window has
// when it enters full screen as the ones to give back when it leaves.
void requestFullScreen (juce::ComponentPeer& peer, bool fullScreen);
}
