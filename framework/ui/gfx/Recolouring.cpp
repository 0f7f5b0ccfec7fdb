/*
 * Finds parts of an SVG drawing by element id and recolours them. The createIcon functions take a
 * drawing from the resource holder, run a FillGroupAction on each named element through
 * applyToElement(), and return the result.
 */
#include "framework/ui/gfx/Recolouring.h"

#include "framework/ui/resources/SvgResourceHolder.h"
#include "framework/ui/gfx/FillGroupAction.h"

namespace gfx
{
juce::Component* findElementById (juce::Component* root, const juce::String& id)
{
    // One test covers both ends: a null root comes back as null, a match as itself.
    if (root == nullptr || root->getName() == id)
        return root;

    for (auto* child : root->getChildren())
        if (auto* found = findElementById (child, id))
            return found;

    return nullptr;
}

bool applyToElement (juce::Drawable* root, const juce::String& id, Action& action)
{
    auto* element = findElementById (root, id);
    return element != nullptr && action.apply (element);
}

std::unique_ptr<juce::Drawable> createIcon (const juce::String& resourcePath, juce::Colour colour)
{
    return createIconWithColours (resourcePath, { { "icon", colour } });
}

std::unique_ptr<juce::Drawable>
createIconWithColours (const juce::String& resourcePath,
                       const std::vector<std::pair<juce::String, juce::Colour>>& colours)
{
    auto drawing = SvgResourceHolder::getInstance()->getDrawable (resourcePath);

    for (const auto& [id, colour] : colours)
    {
        FillGroupAction fill (colour);
        // The result is ignored: a null drawing or an id that is not found simply leaves nothing
        // to fill.
        applyToElement (drawing.get(), id, fill);
    }

    return drawing;
}
}
