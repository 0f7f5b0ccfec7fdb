#pragma once

#include "framework/ui/controls/LexicalConverter.h"

// The zoom slider's text: 1.1 shows as "110%", and a typed "125" or "125%"
// means 1.25. Only the leading decimal number counts, read the same in
// every locale; a text without one, or with a number that is not finite
// ("nan", "inf", "1e999"), gives no value, so that the zoom never becomes
// something the editor cannot be sized to.
class MagnificationPercent : public LexicalConverter<double>
{
public:
    juce::String toString (double value) const override;
    std::optional<double> fromString (const juce::String& text) const override;
};
