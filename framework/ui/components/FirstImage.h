#pragma once

namespace juce
{
class Component;
}

// JUCE sends a Linux window's bounds to the X server once more when it
// paints the window's first image, a moment after the window was shown, and
// sends the bounds it knows then. A window manager frames a window it is
// asked to show, and JUCE, reading where the window stands while the
// manager is at it, may read the screen's corner: sent back, that became
// the window's place. Painted at once, the first image goes before the
// manager has begun, and the bounds sent, at once too, are the window's
// own.
//
// Message thread only.
namespace firstimage
{
// For a window just made visible on the desktop; nothing for a component
// that is not on it.
void paintNow (juce::Component& window);

// For the alert JUCE has just shown, the modal component on top; nothing
// when that is no alert.
void paintShownAlertNow();
}
