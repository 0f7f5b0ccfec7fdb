#pragma once

#include "framework/ui/controls/ToggleButtonBase.h"

#include <array>
#include <memory>

// The panel's two switches (TempoSync and Reverse): one drawing in six
// colourings, grey when off and magenta with a light symbol when on, each a
// little lighter under the pointer and lighter still while pressed.
//
// Message thread only.
class SyncButton : public ToggleButtonBase
{
public:
    static constexpr int tempoSyncTypeId = 61680;
    static constexpr int reverseTypeId = 61681;
    static constexpr juce::uint32 offColour = 0xffadb3b1;
    static constexpr juce::uint32 onColour = 0xffd33682;
    static constexpr juce::uint32 onSymbolColour = 0xfff8f8f2;

    explicit SyncButton (const juce::String& svgResource);

    static std::unique_ptr<Widget> createTempoSync();
    static std::unique_ptr<Widget> createReverse();

    void paint (juce::Graphics& g) override;

private:
    // Off, off under the pointer, off pressed, then the same three on.
    std::array<std::unique_ptr<juce::Drawable>, 6> drawables;
};
