/*
 * Lists the MIDI inputs and switches them in the device manager, which alone holds whether each is
 * enabled. updateDevices() fills the device array and the base class's names together, in the same
 * order, so one row number indexes both.
 */
#include "framework/ui/devices/MidiInputSelectorComponentListBox.h"

namespace wex
{
AudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::MidiInputSelectorComponentListBox (
    juce::AudioDeviceManager& manager, const juce::String& emptyText)
    : ToggleListBox (emptyText),
      deviceManager (manager)
{
    updateDevices();
}

void AudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::updateDevices()
{
    devices = juce::MidiInput::getAvailableDevices();
    names.clear();
    for (const auto& device : devices)
        names.add (device.name);
}

bool AudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::isItemOn (int row) const
{
    return deviceManager.isMidiInputDeviceEnabled (devices[row].identifier);
}

void AudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::switchItem (int row)
{
    if (! juce::isPositiveAndBelow (row, devices.size()))
        return;
    // The manager knows inputs by identifier, not by the name shown, so two inputs of the same
    // name switch separately.
    const auto& identifier = devices.getReference (row).identifier;
    deviceManager.setMidiInputDeviceEnabled (identifier, ! deviceManager.isMidiInputDeviceEnabled (identifier));
}
}
