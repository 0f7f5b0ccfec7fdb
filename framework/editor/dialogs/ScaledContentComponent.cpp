#include "framework/editor/dialogs/ScaledContentComponent.h"

ScaledContentComponent::ScaledContentComponent (std::unique_ptr<juce::Component> ownedContent, double contentScale)
    : content (std::move (ownedContent)),
      layoutSize (content->getWidth(), content->getHeight()),
      scale (contentScale)
{
    addAndMakeVisible (*content);
    setScale (contentScale);
}

ScaledContentComponent::~ScaledContentComponent() = default;

void ScaledContentComponent::setScale (double newScale)
{
    jassert (newScale > 0.0);
    scale = newScale;
    content->setTransform (juce::AffineTransform::scale (static_cast<float> (scale)));
    setSize (scaledSize().x, scaledSize().y);
}

juce::Point<int> ScaledContentComponent::scaledSize() const
{
    return { static_cast<int> (layoutSize.x * scale), static_cast<int> (layoutSize.y * scale) };
}

void ScaledContentComponent::resized()
{
    // The size the scale gives holds the content's own layout, which a size
    // truncated and divided back may miss by a pixel; any other size (a
    // window manager's) is divided back.
    if (getWidth() == scaledSize().x && getHeight() == scaledSize().y)
        content->setSize (layoutSize.x, layoutSize.y);
    else
        content->setSize (juce::roundToInt (getWidth() / scale), juce::roundToInt (getHeight() / scale));
}
