#pragma once

namespace juce
{
class ComponentPeer;
template <typename>
class Rectangle;
}

// What the main window asks of the desktop's window manager beyond JUCE.
// Without a window manager there is nothing to ask.
//
// Threads: message thread, over JUCE's own display connection.
namespace windowmanager
{
// Whether a window manager that keeps to the desktop conventions manages
// the screen.
bool isManaged();

// For a window that is not mapped yet: moves it so that the window manager,
// which puts the frame where the window stands, leaves the window itself
// where its bounds say. JUCE allows for the frame itself only once it knows
// its size, which a new window does not: without this, the window would
// creep by the frame's size at every start.
void placeInsideFrame (juce::ComponentPeer& peer);

// For a mapped window: asks the window manager to put the window itself,
// inside its frame, at the bounds. JUCE allows for a frame only once it has
// seen one, which a window that was full screen from the start has not.
void placeAt (juce::ComponentPeer& peer, juce::Rectangle<int> bounds);

// Whether the window manager shows the window full screen now
// (_NET_WM_STATE_FULLSCREEN), however it was asked to: by its own key
// binding or menu, or by the window before it was mapped.
bool isFullScreen (juce::ComponentPeer& peer);

// Marks a window that is not mapped yet to come up full screen; the window
// manager keeps the bounds it has now as the ones to give back when full
// screen is left.
void requestFullScreenAtMap (juce::ComponentPeer& peer);
}
