#pragma once

namespace juce
{
class Component;
}

// JUCE tells the window manager nothing of a window beyond its title bar:
// every window it makes is a normal top-level window of its own. A window
// manager then treats a dialog as any other window: a tiling one tiles it
// beside the window it belongs to and clips it, others may give it a
// taskbar entry or put it behind its owner. A window manager decides how to
// show a window when the window is first mapped, so a dialog says what it
// is before that: a dialog (_NET_WM_WINDOW_TYPE_DIALOG), modal
// (_NET_WM_STATE_MODAL), transient for the top-level window that holds its
// owner (WM_TRANSIENT_FOR). Every window manager keeping to the desktop
// conventions floats such a window over its owner.
//
// The owner's top-level window is the one the window manager manages: the
// program's main window in the standalone, the host's window that holds
// the editor in a plug-in host; without a window manager, the window of the
// owner's window tree right under the screen's root. It is found with the
// server held, so that a host closing its windows meanwhile causes no X
// error.
//
// Message thread only, over JUCE's own display connection.
namespace dialogwindowhints
{
// For a window on the desktop but not yet shown, which is modal from the
// moment it shows until it is hidden or deleted: marks it as a modal dialog,
// transient for the top-level window of the owner. The owner may be null or
// off the desktop: the dialog then belongs to no window, which window
// managers float all the same. Nothing for a window that is not on the
// desktop, or without a display.
void markAsModalDialog (juce::Component& window, juce::Component* owner);
}
