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

    void resized() override;

private:
    std::unique_ptr<juce::Component> content;
    const double scale;

    JUCE_DECLARE_NON_COPYABLE (ScaledContentComponent)
};
