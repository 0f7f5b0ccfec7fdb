#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gfx
{
// How many pixels of the screen one unit of the component's own coordinates
// covers: its transforms and its parents' (the editor's zoom, a host's
// scale), its window's scale on the desktop and the display's own scale.
// JUCE's approximate scale factor leaves out the last two, so on a display
// that draws every window at twice its size a picture chosen by it was the
// one for half the pixels, stretched. Off the desktop, the pixels a
// snapshot at scale 1 paints.
//
// Message thread only.
float physicalPixelScale (const juce::Component& component);
}
