#pragma once

#include "framework/ui/devices/AudioDeviceSettingsPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wex
{
// Where the standalone program's user picks the device type, the devices,
// their channels, rate and buffer size, and the active MIDI inputs. It
// edits the manager directly and follows its changes, and looks again
// every second for MIDI devices that came or went, which the manager does
// not announce. The settings panel is made anew only when the device type
// changes.
//
// Message thread only.
class AudioDeviceSelectorComponent : public juce::Component,
                                     public juce::ComboBox::Listener,
                                     public juce::ChangeListener,
                                     public juce::Button::Listener,
                                     public juce::Timer
{
public:
    class MidiInputSelectorComponentListBox;

    AudioDeviceSelectorComponent (juce::AudioDeviceManager& manager, int minInputChannels, int maxInputChannels,
                                  int minOutputChannels, int maxOutputChannels, bool showMidiInputs,
                                  bool showMidiOutputSelector, bool showChannelsAsStereoPairs,
                                  bool hideAdvancedOptionsWithButton);
    ~AudioDeviceSelectorComponent() override;

    void setItemHeight (int height);
    int getItemHeight() const noexcept { return itemHeight; }
    juce::ListBox* getMidiInputsListBox() const noexcept;

    juce::ComboBox* getDeviceTypeBox() const noexcept { return deviceTypeBox.get(); }
    juce::ComboBox* getMidiOutputBox() const noexcept { return midiOutputBox.get(); }
    AudioDeviceSettingsPanel* getSettingsPanel() const noexcept { return settingsPanel.get(); }

    void updateAllControls();

    void resized() override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { updateAllControls(); }
    void buttonClicked (juce::Button* button) override;
    void timerCallback() override { updateAllControls(); }

private:
    void updateMidiOutputBox();
    // What choosing the type in the box does, also when it is the type the
    // box showed.
    void chooseDeviceType();
    void openDevicesOf (juce::AudioIODeviceType& type);

    juce::AudioDeviceManager& deviceManager;
    std::unique_ptr<juce::ComboBox> deviceTypeBox;
    std::unique_ptr<juce::Label> deviceTypeLabel;
    std::unique_ptr<AudioDeviceSettingsPanel> settingsPanel;
    juce::String settingsPanelType;
    int itemHeight = 22;
    const int minOutputChannels, maxOutputChannels, minInputChannels, maxInputChannels;
    const bool stereoPairs;
    const bool hideAdvancedOptions;
    std::unique_ptr<MidiInputSelectorComponentListBox> midiInputsList;
    std::unique_ptr<juce::ComboBox> midiOutputBox;
    std::unique_ptr<juce::Label> midiInputsLabel, midiOutputLabel;
    std::unique_ptr<juce::TextButton> bluetoothButton;
    juce::Array<juce::MidiDeviceInfo> midiOutputs;

    JUCE_DECLARE_NON_COPYABLE (AudioDeviceSelectorComponent)
};
}
