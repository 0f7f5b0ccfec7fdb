#pragma once

#include "framework/ui/gfx/ShapeAction.h"

namespace gfx
{
// Gives every shape under the element a solid fill of one colour.
class FillGroupAction : public ShapeAction
{
public:
    explicit FillGroupAction (juce::Colour newColour)
        : colour (newColour)
    {
    }

protected:
    void recolour (juce::DrawableShape& shape) override { shape.setFill (colour); }

private:
    juce::Colour colour;
};
}
