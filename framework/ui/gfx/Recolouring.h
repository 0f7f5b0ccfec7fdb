#pragma once

#include "framework/ui/gfx/Action.h"

#include <memory>
#include <utility>
#include <vector>

namespace gfx
{
// The first element, in pre-order from the root itself, whose component
// name is exactly the id; null when none is.
juce::Component* findElementById (juce::Component* root, const juce::String& id);

// False when the root is null or no element has the id; otherwise what the
// action answers for that element.
bool applyToElement (juce::Drawable* root, const juce::String& id, Action& action);

// A copy, owned by the caller, of the resource's drawing with its element
// "icon" filled with the colour (a drawing without one keeps its colours).
// Null when the resource's bytes make no drawing; throws when the resource
// does not exist. The cached drawing is never changed.
std::unique_ptr<juce::Drawable> createIcon (const juce::String& resourcePath, juce::Colour colour);

// As createIcon, filling each listed element in turn; a shape under two
// listed elements ends with the later colour.
std::unique_ptr<juce::Drawable>
createIconWithColours (const juce::String& resourcePath,
                       const std::vector<std::pair<juce::String, juce::Colour>>& colours);
}
