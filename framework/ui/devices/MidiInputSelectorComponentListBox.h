#pragma once

#include "framework/ui/devices/AudioDeviceSelectorComponent.h"
#include "framework/ui/devices/ToggleListBox.h"

namespace wex
{
// The MIDI inputs of the machine, each switched on and off in the manager.
class AudioDeviceSelectorComponent::MidiInputSelectorComponentListBox : public ToggleListBox
{
public:
    MidiInputSelectorComponentListBox (juce::AudioDeviceManager& manager, const juce::String& emptyText);

    // Reads the inputs again, for devices that came or went.
    void updateDevices();

protected:
    bool isItemOn (int row) const override;
    void switchItem (int row) override;

private:
    juce::AudioDeviceManager& deviceManager;
    juce::Array<juce::MidiDeviceInfo> devices;
};
}
