#pragma once

#include "framework/ui/ukit/ButtonImages.h"
#include "framework/ui/ukit/ToggleButton.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace ukit
{
// A toggle button drawn as the image of its exact (mouse state, on) pair;
// a pair with no image draws nothing but the focus indication. Disabled,
// it still draws at full opacity.
class SvgToggleButton : public ToggleButton
{
public:
    SvgToggleButton() = default;

    // One resource for both states; see setImages.
    explicit SvgToggleButton (const juce::String& svgResource, std::optional<juce::Colour> onColour = {},
                              std::optional<juce::Colour> offColour = {});
    SvgToggleButton (const juce::String& onSvg, const juce::String& offSvg, std::optional<juce::Colour> onColour = {},
                     std::optional<juce::Colour> offColour = {});

    // The off icon in the off colour (palette 11 when none is given), 8
    // lighter in every channel under the mouse and pressed; the on icon in
    // the on colour (palette 9 when none is given), 8 darker under the mouse
    // and pressed. Throws when a resource does not exist.
    void setImages (const juce::String& onSvg, const juce::String& offSvg, std::optional<juce::Colour> onColour = {},
                    std::optional<juce::Colour> offColour = {});

    void setImage (bool on, int buttonState, std::unique_ptr<juce::Drawable> image);

    void setPadding (float inset);

    void paint (juce::Graphics& g) override;

private:
    // Mouse state first, then on.
    std::map<std::pair<int, bool>, std::unique_ptr<juce::Drawable>> images;
    buttonImages::Inset padding;

    JUCE_DECLARE_NON_COPYABLE (SvgToggleButton)
};
}
