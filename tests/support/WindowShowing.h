#pragma once

#include "support/WindowMapTrace.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// What the tests of windows a program opens over another ask of a trace:
// that the window showed once, at its final size and place from its first
// map on, its own area centred on the area it opens over as far as the
// screen allows with the frame a window manager put around it (JUCE keeps a
// window 12 pixels inside the screen's edges), and asked for no other place
// once the manager had framed it. One rule for dialogs and alerts
// alike: a dialog with a title bar stands where an alert without one does.
// A content size of 0 x 0 leaves the size to the window (an alert's follows
// its text).
testing::AssertionResult showedWholeOnce (const std::vector<WindowMapTrace::Showing>& showings,
                                          juce::TopLevelWindow& window, juce::Rectangle<int> over,
                                          juce::Point<int> contentSize);
