#pragma once

#include "framework/ui/controls/ToggleButtonBase.h"

#include <array>
#include <memory>

// A switch drawn from up to six drawings: off, off under the pointer, off
// pressed, and the same three when on. With none set it draws nothing.
//
// Message thread only.
class SVGToggleButton : public ToggleButtonBase
{
public:
    SVGToggleButton();

    // SVG resource names; an empty name leaves its drawing as it is.
    void setDrawables (const juce::String& off, const juce::String& offOver, const juce::String& offPressed,
                       const juce::String& on, const juce::String& onOver, const juce::String& onPressed);

    void paint (juce::Graphics& g) override;

private:
    enum Slot
    {
        off,
        offOver,
        offPressed,
        on,
        onOver,
        onPressed
    };

    std::array<std::unique_ptr<juce::Drawable>, 6> drawables;
};
