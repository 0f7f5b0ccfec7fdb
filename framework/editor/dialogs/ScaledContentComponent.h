#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Shows one component, laid out in its own unscaled size, drawn at a scale:
// the dialogs appear at the editor's zoom while their layouts stay fixed.
class ScaledContentComponent : public juce::Component
{
public:
    // Takes the content over and takes its size times the scale, truncated
    // to whole pixels.
    ScaledContentComponent (std::unique_ptr<juce::Component> content, double scale);
    ~ScaledContentComponent() override;

    juce::Component& getContent() const noexcept { return *content; }
    double getScale() const noexcept { return scale; }

    // Draws the content at another scale and takes the content's own size
    // times it, as when made.
    void setScale (double newScale);

    void resized() override;

private:
    juce::Point<int> scaledSize() const;

    std::unique_ptr<juce::Component> content;
    // The content's own size.
    const juce::Point<int> layoutSize;
    double scale;

    JUCE_DECLARE_NON_COPYABLE (ScaledContentComponent)
};
