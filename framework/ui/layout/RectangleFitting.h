#pragma once

#include <juce_graphics/juce_graphics.h>

// The largest rectangle of the content's aspect ratio that fits the box,
// placed by alignment = row * 3 + column (row 0 top, 1 middle, 2 bottom;
// column 0 left, 1 centre, 2 right). An alignment above 8 places it at
// (0, 0). Only the content's size is used; it may grow as well as shrink.
juce::Rectangle<float> fitRectangleKeepingAspect (juce::Rectangle<float> content, juce::Rectangle<float> box,
                                                  unsigned alignment);
