#pragma once

namespace juce
{
class ComponentPeer;
}

// Full screen as the desktop's window manager keeps it (_NET_WM_STATE), and
// a new window's place inside the frame the window manager will give it. JUCE's own
// full screen asks a window manager to maximise the window, which one
// refuses for a window of a fixed size, and it does not see full screen
// that the user sets through the window manager. Without a window manager
// the calls change nothing and report no full screen.
//
// Threads: message thread, over JUCE's own display connection.
namespace windowmanager
{
// Whether a window manager that keeps to the conventions manages the screen.
bool isManaged();

// Whether the window manager shows the window full screen now.
bool isFullScreen (juce::ComponentPeer& peer);

// Asks the window manager to show a mapped window full screen, or to give it
// back the bounds it had before.
void requestFullScreen (juce::ComponentPeer& peer, bool fullScreen);

// For a window that is not mapped yet: moves it so that the window manager,
// which puts the frame where the window stands, leaves the window itself
// where its bounds say. JUCE allows for the frame itself only once it knows
// its size, which a new window does not: without this, the window would
// creep by the frame's size at every start.
void placeInsideFrame (juce::ComponentPeer& peer);

// Marks a window that is not mapped yet to come up full screen.
void requestFullScreenAtMap (juce::ComponentPeer& peer);
}
