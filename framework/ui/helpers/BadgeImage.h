#pragma once

#include <juce_graphics/juce_graphics.h>

// A blue pill with the text in white, the picture that follows the mouse
// while presets are dragged. The image leaves a transparent margin of
// 12 × scale on the left and 8 × scale on top, which keeps the badge off
// the pointer. An empty text gives a circle.
juce::Image makeBadgeImage (const juce::String& text, float scale);
