/*
 * Recolours the element itself if it is a shape, otherwise the shapes found by recursing through
 * its children.
 */
#include "framework/ui/gfx/ShapeAction.h"

namespace gfx
{
bool ShapeAction::apply (juce::Component* element)
{
    if (auto* shape = dynamic_cast<juce::DrawableShape*> (element))
    {
        recolour (*shape);
        return true;
    }

    bool recoloured = false;

    // apply() stands first in the ||, so children after a recoloured one are still visited.
    for (auto* child : element->getChildren())
        recoloured = apply (child) || recoloured;

    return recoloured;
}
}
