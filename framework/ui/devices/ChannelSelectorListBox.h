#pragma once

#include "framework/ui/devices/AudioDeviceSettingsPanel.h"
#include "framework/ui/devices/ToggleListBox.h"

namespace wex
{
// The input or output channels of the current device, one row per channel
// or per stereo pair, each switched on and off within the channel limits.
class AudioDeviceSettingsPanel::ChannelSelectorListBox : public ToggleListBox
{
public:
    enum Kind
    {
        inputChannels = 0,
        outputChannels = 1
    };

    ChannelSelectorListBox (const AudioDeviceSetupDetails& setup, Kind kind, const juce::String& emptyText);

    // Reads the channel names of the current device again.
    void refresh();
    // At least 4 rows high, at most the rows there are up to 100 pixels'
    // worth, and never more than the space given.
    int getBestHeight (int maxHeight);

    // "Left 1" and "Left 2" give "Left 1 + 2": the second name loses the
    // words it shares with the first.
    static juce::String nameForPair (const juce::String& first, const juce::String& second);

    void paint (juce::Graphics& g) override;

protected:
    bool isItemOn (int row) const override;
    void switchItem (int row) override;

private:
    const AudioDeviceSetupDetails setup;
    const Kind kind;
};
}
