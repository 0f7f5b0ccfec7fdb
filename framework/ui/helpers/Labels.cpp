/*
 * Creates labels through one helper that sets everything but the font, which each public function
 * picks from the theme.
 */
#include "framework/ui/helpers/Labels.h"

#include "framework/ui/theme/Theme.h"

namespace
{
std::unique_ptr<juce::Label> makeLabelIn (const juce::String& text, const juce::Font& font)
{
    // The first argument is the component's name, the second the text shown.
    auto label = std::make_unique<juce::Label> (text, text);
    label->setMinimumHorizontalScale (1.0f);
    // Without this, JUCE's default border would inset the text.
    label->setBorderSize (juce::BorderSize<int> (0));
    label->setFont (font);
    return label;
}
}

std::unique_ptr<juce::Label> makeTitleLabel (const juce::String& text, int sizeStep)
{
    return makeLabelIn (text, theme::boldFont (sizeStep));
}

std::unique_ptr<juce::Label> makeLabel (const juce::String& text)
{
    return makeLabelIn (text, theme::regularFont());
}
