#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gfx
{
// A recolouring of one element of a parsed SVG drawing and everything below
// it. The SVG files name the recolourable parts with element ids, which the
// parser turns into component names.
class Action
{
public:
    virtual ~Action() = default;

    // True when at least one shape was recoloured. The element must not be
    // null.
    virtual bool apply (juce::Component* element) = 0;
};
}
