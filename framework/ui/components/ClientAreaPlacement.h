#pragma once

namespace juce
{
class Component;
}

// A window manager frames a window as it first shows it and, as X's
// default placement says, puts the frame where the window asked to stand:
// the window's own area, the one JUCE centred, then sits lower and further
// right by the frame's title bar and border. A window without a title bar
// (an alert) keeps its place, so dialogs and alerts over the same editor
// stood apart by a title bar's height.
//
// Message thread only.
namespace clientareaplacement
{
// For a window on the desktop but not yet shown: paints the window's first
// image, then asks the window manager to keep the window's own area where
// it stands and to put the frame around it (X's static gravity); where the
// window manager told the frame on request already, it asks for the frame's
// corner instead, with X's default placement, which every window manager
// keeps to. JUCE's next move or resize of the window asks for the default
// placement again, which is what JUCE expects once the frame is known.
// Nothing for a component that is not on the desktop.
void keepWhereAsked (juce::Component& window);
}
