#pragma once

#include "framework/ui/ukit/ButtonImages.h"
#include "framework/ui/ukit/RadioButton.h"

#include <map>
#include <memory>
#include <utility>

namespace ukit
{
// A radio button drawn as the entry of its exact (mouse state, selected)
// pair: a background filling the button, when not transparent, and an
// image. Disabled, it still draws at full opacity.
class SvgRadioButton : public RadioButton
{
public:
    SvgRadioButton (int groupId, int id);
    // See setImages.
    SvgRadioButton (int groupId, int id, const juce::String& svgResource);

    // The resource's icon in palette 11 when unselected, palette 12 when
    // unselected under the mouse or pressed, palette 9 when selected; no
    // backgrounds. Throws when the resource does not exist.
    void setImages (const juce::String& svgResource);

    void setImage (bool selected, int buttonState, std::unique_ptr<juce::Drawable> image, juce::Colour background);

    void setPadding (float inset);

    void paint (juce::Graphics& g) override;

private:
    struct Entry
    {
        std::unique_ptr<juce::Drawable> image;
        juce::Colour background;
    };

    // Mouse state first, then selected.
    std::map<std::pair<int, bool>, Entry> entries;
    buttonImages::Inset padding;

    JUCE_DECLARE_NON_COPYABLE (SvgRadioButton)
};
}
