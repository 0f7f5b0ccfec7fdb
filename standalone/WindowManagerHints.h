#pragma once

namespace juce
{
class ComponentPeer;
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
}
