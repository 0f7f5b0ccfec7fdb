#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ukit
{
// One drawing, fitted into the component's bounds keeping its proportions
// and centred: the product logo, the about box's artwork. It may carry a
// tooltip.
class SvgComp : public juce::Component, public juce::SettableTooltipClient
{
public:
    // Throws std::invalid_argument when there is no drawing.
    explicit SvgComp (std::unique_ptr<juce::Drawable> drawing);

    // Height over width of the drawing's bounds; 0 for a drawing of no width.
    float getAspectRatio() const;

    void paint (juce::Graphics& g) override;

private:
    std::unique_ptr<juce::Drawable> drawing;

    JUCE_DECLARE_NON_COPYABLE (SvgComp)
};
}
