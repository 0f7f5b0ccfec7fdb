#pragma once

#include "framework/ui/gfx/Action.h"

namespace gfx
{
// Recolours every shape under the element: a shape is recoloured and its
// own children (a text's glyphs) are left alone; any other element passes
// the action to each of its children in order, with no early exit.
class ShapeAction : public Action
{
public:
    bool apply (juce::Component* element) final;

protected:
    virtual void recolour (juce::DrawableShape& shape) = 0;
};
}
