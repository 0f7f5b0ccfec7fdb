#include "framework/editor/dialogs/ScaledContentComponent.h"

ScaledContentComponent::ScaledContentComponent (std::unique_ptr<juce::Component> ownedContent, double contentScale)
    : content (std::move (ownedContent)),
      scale (contentScale)
{
    jassert (content != nullptr && scale > 0.0);
    content->setTransform (juce::AffineTransform::scale (static_cast<float> (scale)));
    addAndMakeVisible (*content);
    setSize (static_cast<int> (content->getWidth() * scale), static_cast<int> (content->getHeight() * scale));
}

ScaledContentComponent::~ScaledContentComponent() = default;

void ScaledContentComponent::resized()
{
    // Rounded back, so that a size truncated at a zoom like 1.1 does not
    // lose a pixel of the content's own layout.
    content->setSize (juce::roundToInt (getWidth() / scale), juce::roundToInt (getHeight() / scale));
}
