#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Labels in the framework's fonts, named after their text, with no border.
// Text too wide for the label is cut off, never squeezed.

// The bold font at the size step (14.5 at step 0, doubling every 13 steps).
std::unique_ptr<juce::Label> makeTitleLabel (const juce::String& text, int sizeStep);
// The regular font at 14.5.
std::unique_ptr<juce::Label> makeLabel (const juce::String& text);
