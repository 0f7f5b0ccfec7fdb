#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace juce
{
class ComponentPeer;
}

// What a window learns from the desktop's window manager:
// whether there is one, and the frame it puts around the window.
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
// not tell within a second where it lists the request among what it
// supports (_NET_SUPPORTED), or within a tenth of that where it does not:
// i3 tells at once without listing it, others never tell.
juce::BorderSize<int> requestFrameExtents (juce::ComponentPeer& peer);

// Where the window manager told no frame for the window on request: the
// frame it puts around new windows, asked as fluxbox answers, which lists
// the request among what it supports but answers it only where it names
// the root window, and writes the answer there. None where the window
// manager does not tell within a second. Only for a window manager that
// left the window's own request unanswered: others may answer it for the
// root window too, as they would for any window.
juce::BorderSize<int> requestNewWindowFrame (juce::ComponentPeer& peer);

// The frame the window manager puts around the window now
// (_NET_FRAME_EXTENTS), in JUCE's logical pixels, read as JUCE reads it
// when it first learns it: JUCE keeps that first one, but a window manager
// changes the frame as it changes the window's decorations. None when the
// manager tells of none.
std::optional<juce::BorderSize<int>> frameExtents (juce::ComponentPeer& peer);
}
