#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace components
{
// A plain coloured rectangle behind other components: it takes no clicks
// itself, so they reach what lies beneath it, while its children take
// theirs.
class Block : public juce::Component
{
public:
    explicit Block (juce::Colour colour);

    void paint (juce::Graphics& g) override;

private:
    const juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE (Block)
};
}
