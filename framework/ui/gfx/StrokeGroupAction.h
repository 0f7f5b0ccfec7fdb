#pragma once

#include "framework/ui/gfx/ShapeAction.h"

namespace gfx
{
// Gives every shape under the element a solid stroke of one colour.
class StrokeGroupAction : public ShapeAction
{
public:
    explicit StrokeGroupAction (juce::Colour newColour)
        : colour (newColour)
    {
    }

protected:
    void recolour (juce::DrawableShape& shape) override { shape.setStrokeFill (colour); }

private:
    juce::Colour colour;
};
}
