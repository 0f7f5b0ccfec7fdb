/*
 * Declares a panel that both shows and edits the setup held by a device manager. Data flows in
 * through updateAllControls, which reads the manager and the device type, and out through
 * comboBoxChanged and the channel lists, with the manager's change message closing the circle.
 * Most controls exist only while they apply, so a null pointer among the members means that the
 * control is not shown at present.
 */
#pragma once

#include "framework/ui/devices/AudioDeviceSetupDetails.h"
#include "framework/ui/devices/ChoiceAgainComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wex
{
// The settings of one device type: the output and input devices, their
// active channels, the sample rate, the buffer size, and the device's own
// control panel where it has one. It lays itself out only inside an
// AudioDeviceSelectorComponent, whose item height it takes.
//
// Message thread only.
class AudioDeviceSettingsPanel : public juce::Component,
                                 public juce::ChangeListener,
                                 public juce::ComboBox::Listener,
                                 public juce::Button::Listener
{
public:
    // Declared here without its body. A file that creates or deletes such lists, or calls them,
    // has to include the full class.
    class ChannelSelectorListBox;

    AudioDeviceSettingsPanel (juce::AudioIODeviceType& type, const AudioDeviceSetupDetails& setup,
                              bool hideAdvancedOptionsWithButton);
    // Defined in the source file, where ChannelSelectorListBox is complete, as the unique_ptr
    // members need that to delete the lists.
    ~AudioDeviceSettingsPanel() override;

    // Call it once the panel has been added to its selector; before that the controls are made but
    // not laid out.
    void updateAllControls();

    void resized() override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { updateAllControls(); }

    // These getters may return null. Don't keep the pointers over an update: the rate box, for
    // one, is deleted when no device is open.
    juce::ComboBox* getOutputDeviceBox() const noexcept { return outputDeviceBox.get(); }
    juce::ComboBox* getInputDeviceBox() const noexcept { return inputDeviceBox.get(); }
    juce::ComboBox* getSampleRateBox() const noexcept { return sampleRateBox.get(); }
    juce::ComboBox* getBufferSizeBox() const noexcept { return bufferSizeBox.get(); }
    ChannelSelectorListBox* getOutputChannelList() const noexcept { return outputChannelList.get(); }
    ChannelSelectorListBox* getInputChannelList() const noexcept { return inputChannelList.get(); }
    juce::TextButton* getShowAdvancedButton() const noexcept { return showAdvancedButton.get(); }

    // The alert for a setup the manager could not open; nothing for none.
    static void showOpenError (const juce::String& error);

private:
    void updateOutputsBox();
    void updateInputsBox();
    void updateControlPanelButton();
    void updateResetButton();
    void updateChannelList (bool input, juce::AudioIODevice& device);
    void prepareChoiceBox (std::unique_ptr<juce::ComboBox>& box, std::unique_ptr<juce::Label>& label,
                           const juce::String& text);
    void updateSampleRateBox (juce::AudioIODevice& device);
    void updateBufferSizeBox (juce::AudioIODevice& device);
    std::unique_ptr<ChoiceAgainComboBox> makeDeviceBox();
    void lookAgainForDevices();
    void fillDeviceBox (juce::ComboBox& box, bool input);
    // Accepts a null box, unlike fillDeviceBox, which takes a reference.
    void showCurrentDevice (juce::ComboBox* box, bool input);
    // The id to select when no device is open: -1 for "No Device", or 0 to show the box's waiting
    // text.
    int noDeviceId() const;
    // The flag tells which box the user changed; the other direction may then keep its earlier
    // device.
    void applyDeviceChoice (bool inputChanged);
    void apply (juce::AudioDeviceManager::AudioDeviceSetup& config);
    void showControlPanel();
    void restartDevice();

    // Held by reference, so the type must outlive the panel.
    juce::AudioIODeviceType& type;
    // A copy that stays fixed for the panel's life, so other channel limits need a new panel. The
    // manager inside is a plain pointer.
    const AudioDeviceSetupDetails setup;
    std::unique_ptr<ChoiceAgainComboBox> outputDeviceBox, inputDeviceBox;
    std::unique_ptr<juce::ComboBox> sampleRateBox, bufferSizeBox;
    std::unique_ptr<juce::Label> outputDeviceLabel, inputDeviceLabel, sampleRateLabel, bufferSizeLabel;
    std::unique_ptr<juce::Label> inputChannelLabel, outputChannelLabel;
    std::unique_ptr<juce::TextButton> controlPanelButton, showAdvancedButton, resetButton;
    std::unique_ptr<ChannelSelectorListBox> inputChannelList, outputChannelList;

    JUCE_DECLARE_NON_COPYABLE (AudioDeviceSettingsPanel)
};
}
