#pragma once

#include <juce_graphics/juce_graphics.h>

namespace juce
{
class ComponentPeer;
}

// What a window learns from the desktop's window manager before it shows:
// whether there is one, and the frame it will put around the window.
// Without a window manager there is nothing to learn.
//
// Message thread only, over JUCE's own display connection.
namespace windowframe
{
// Whether a window manager that keeps to the desktop conventions manages
// the screen.
bool isManaged();

// For a window that is not mapped yet: the frame the window manager will
// put around it, in JUCE's logical pixels, as the manager tells on request.
// JUCE learns it only once the window is mapped. None when the manager does
// not tell within a second.
juce::BorderSize<int> requestFrameExtents (juce::ComponentPeer& peer);
}
