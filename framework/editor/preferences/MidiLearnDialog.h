#pragma once

#include "framework/ui/text/Paragraph.h"
#include "framework/ui/ukit/TextRadioButton.h"

#include <functional>
#include <memory>

class MidiMappings;

// The "MIDI Learn" page: whether a learned controller answers on any
// channel (omni) or only on the channel it was learned from. The mode goes
// into the mappings when the page is deleted.
//
// Message thread only. The mappings must outlive the page.
class MidiLearnDialog : public juce::Component
{
public:
    static constexpr int radioGroup = 77;

    explicit MidiLearnDialog (MidiMappings& mappings);
    ~MidiLearnDialog() override;

    ukit::TextRadioButton& getOmniButton() noexcept { return omni; }
    ukit::TextRadioButton& getPerChannelButton() noexcept { return perChannel; }

    void resized() override;

private:
    MidiMappings& mappings;
    std::unique_ptr<juce::Label> title;
    Paragraph help;
    ukit::TextRadioButton omni, perChannel;

    JUCE_DECLARE_NON_COPYABLE (MidiLearnDialog)
};

std::function<juce::Component*()> makeMidiMappingPreferencesPageFactory (MidiMappings& mappings);
