#pragma once

#include "framework/ui/ukit/ButtonImages.h"
#include "framework/ui/ukit/PushButton.h"

#include <array>
#include <memory>
#include <optional>

namespace ukit
{
// A push button drawn as one of three images, by state: normal, mouse over
// and pressed. The images are usually one SVG resource tinted per state.
// Disabled, it draws at half opacity.
class SvgPushButton : public PushButton
{
public:
    SvgPushButton() = default;

    // See setImages.
    explicit SvgPushButton (const juce::String& svgResource, std::optional<juce::Colour> normalColour = {},
                            std::optional<juce::Colour> highlightColour = {});

    // The resource's icon in the normal colour (palette 9 when none is
    // given) for the normal state, and in the highlight colour for the
    // other two: when none is given, the normal colour 32 darker in every
    // channel. Throws when the resource does not exist.
    void setImages (const juce::String& svgResource, std::optional<juce::Colour> normalColour = {},
                    std::optional<juce::Colour> highlightColour = {});

    // A state outside 0..2 is ignored.
    void setImage (int buttonState, std::unique_ptr<juce::Drawable> image);
    // Null for an empty state or one outside 0..2.
    juce::Drawable* getImage (int buttonState) const;

    // The space between the image and the edges.
    void setPadding (float inset);

    void paint (juce::Graphics& g) override;

private:
    std::array<std::unique_ptr<juce::Drawable>, 3> images;
    buttonImages::Inset padding;

    JUCE_DECLARE_NON_COPYABLE (SvgPushButton)
};
}
