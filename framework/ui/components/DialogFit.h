#pragma once

#include <juce_graphics/juce_graphics.h>

// How large a dialog or an alert is drawn and where it stands: over the
// editor it belongs to, at the editor's zoom as far as the work area there
// allows, and whole inside that work area with the window manager's frame
// around it. Plain arithmetic over what the caller read of the desktop.
namespace dialogfit
{
// How far inside the work area's edges a dialog stays, as JUCE keeps its
// alerts: a dialog stands where an alert over the same editor does.
constexpr int edgeMargin = 12;

// The largest scale, at most the given one, at which content of the size,
// drawn at that scale and truncated or rounded to whole pixels (a dialog's
// content is truncated, JUCE rounds an alert's window), fits inside the work
// area less the margin with the frame around it. The given scale where the
// area is empty (unknown) or leaves no room inside the frame.
double scaleToFit (juce::Point<int> contentSize, double scale, juce::BorderSize<int> frame,
                   juce::Rectangle<int> workArea);

// The window centred over the area it opens over, or on the work area when
// that is empty, then moved the least it takes for it and its frame to lie
// inside the work area less the margin; a window larger than that keeps
// its frame's top left corner inside.
juce::Rectangle<int> placeOver (juce::Rectangle<int> window, juce::Rectangle<int> over, juce::BorderSize<int> frame,
                                juce::Rectangle<int> workArea);
}
