/*
 * Fills the controls for one device type from what the type and the device manager report.
 * updateAllControls is the full refresh: it updates the device boxes and buttons, then the
 * controls that depend on an open device, and finally the layout. Selections are made without
 * notification, so a refresh is not mistaken for a user's choice. In the device boxes an item's id
 * is the device's index in the type's list plus one, -1 is "No Device", and 0 means that nothing
 * is selected.
 */
#include "framework/ui/devices/AudioDeviceSettingsPanel.h"

#include "framework/ui/devices/AudioDeviceSelectorComponent.h"
#include "framework/ui/devices/ChannelSelectorListBox.h"
#include "framework/ui/devices/DeviceChoiceKeeper.h"
#include "framework/ui/helpers/Labels.h"

namespace wex
{
AudioDeviceSettingsPanel::AudioDeviceSettingsPanel (juce::AudioIODeviceType& deviceType,
                                                    const AudioDeviceSetupDetails& details,
                                                    bool hideAdvancedOptionsWithButton)
    : type (deviceType),
      setup (details)
{
    if (hideAdvancedOptionsWithButton)
    {
        showAdvancedButton = std::make_unique<juce::TextButton> ("Show Advanced Settings...");
        showAdvancedButton->addListener (this);
        addAndMakeVisible (*showAdvancedButton);
    }
    // A type has to be scanned before it can be asked for its device names. The controls
    // themselves are made later, when the owner calls updateAllControls after adding the panel to
    // itself.
    type.scanForDevices();
    setup.manager->addChangeListener (this);
}

AudioDeviceSettingsPanel::~AudioDeviceSettingsPanel()
{
    // The manager must outlive the panel, and would otherwise go on calling a deleted listener.
    setup.manager->removeChangeListener (this);
}

void AudioDeviceSettingsPanel::updateAllControls()
{
    // The device boxes come first and need no open device, so the user can still pick one when
    // none is open.
    updateOutputsBox();
    updateInputsBox();
    updateControlPanelButton();
    updateResetButton();

    // These controls list what the open device itself offers, so they cannot be filled from the
    // type alone.
    if (auto* device = setup.manager->getCurrentAudioDevice())
    {
        updateChannelList (false, *device);
        updateChannelList (true, *device);
        updateSampleRateBox (*device);
        updateBufferSizeBox (*device);
    }
    else
    {
        // The channel lists stay, showing no channels without a device.
        for (auto* list : { inputChannelList.get(), outputChannelList.get() })
            if (list != nullptr)
                list->refresh();
        // Rates and buffer sizes are unknown without a device, so these boxes and their labels go
        // away. prepareChoiceBox makes them again once a device is open.
        sampleRateLabel.reset();
        bufferSizeLabel.reset();
        sampleRateBox.reset();
        bufferSizeBox.reset();
        if (outputDeviceBox != nullptr)
            outputDeviceBox->setSelectedId (noDeviceId(), juce::dontSendNotification);
        if (inputDeviceBox != nullptr)
            inputDeviceBox->setSelectedId (noDeviceId(), juce::dontSendNotification);
    }

    sendLookAndFeelChange();
    resized();
    int lowest = 0;
    for (auto* child : getChildren())
        lowest = juce::jmax (lowest, child->getBottom());
    setSize (getWidth(), lowest + 4);

    // A scan that ended late refills the boxes while the user has a menu
    // open: the menu shows the devices found.
    for (auto* box : { outputDeviceBox.get(), inputDeviceBox.get() })
        if (box != nullptr)
            box->itemsChanged();
}

std::unique_ptr<ChoiceAgainComboBox> AudioDeviceSettingsPanel::makeDeviceBox()
{
    auto box = std::make_unique<ChoiceAgainComboBox>();
    // Shown when the selected id is 0, which noDeviceId returns while the keeper is still looking
    // for this type's devices.
    box->setTextWhenNothingSelected ("Looking for " + type.getTypeName() + "'s devices...");
    box->onMenuAboutToOpen = [this] (juce::ComboBox&) { lookAgainForDevices(); };
    // The panel listens to this box from the start, unlike the rate and buffer boxes, so every
    // later refill and selection has to pass dontSendNotification.
    box->addListener (this);
    addAndMakeVisible (*box);
    return box;
}

// The type lists the devices it found at its last scan, and nothing scans it
// while no device is open: a JACK server that ended and started again while
// the page was open would offer none of its devices. The menu then shows
// what the type finds now, and where it finds none, the manager may look
// again while the menu is open. With a device open, the device's own client
// lists JACK's devices; ALSA's scan would miss a card this program holds.
void AudioDeviceSettingsPanel::lookAgainForDevices()
{
    if (setup.manager->getCurrentAudioDevice() != nullptr)
        return;
    type.scanForDevices();
    auto* keeper = dynamic_cast<DeviceChoiceKeeper*> (setup.manager);
    // Both directions must be empty: one listed input is enough to show that the type finds
    // devices.
    if (keeper != nullptr && type.getDeviceNames (false).isEmpty() && type.getDeviceNames (true).isEmpty())
        keeper->devicesLookedFor();
    // The boxes still hold the names of the earlier scan. This refills them before the menu opens.
    updateAllControls();
}

void AudioDeviceSettingsPanel::fillDeviceBox (juce::ComboBox& box, bool input)
{
    const auto names = type.getDeviceNames (input);
    box.clear (juce::dontSendNotification);
    for (int i = 0; i < names.size(); ++i)
        box.addItem (names[i], i + 1);
    box.addItem ("No Device", -1);
    // A starting point that showCurrentDevice corrects right after. With devices "A" and "B" the
    // ids are 1, 2 and, for "No Device", -1.
    box.setSelectedId (-1, juce::dontSendNotification);
}

void AudioDeviceSettingsPanel::showCurrentDevice (juce::ComboBox* box, bool input)
{
    // The box is missing where this direction has no box of its own, and callers pass the pointer
    // unchecked.
    if (box == nullptr)
        return;
    const auto index = type.getIndexOfDevice (setup.manager->getCurrentAudioDevice(), input);
    // The type's index counts from 0 and the ids from 1, so index 1 selects id 2. A negative index
    // means that the open device is not in the list or that there is none.
    box->setSelectedId (index < 0 ? noDeviceId() : index + 1, juce::dontSendNotification);
}

// A choice the manager still looks for shows no item, but the box's text
// that says so; "No Device" stays in the list for the user to give it up.
int AudioDeviceSettingsPanel::noDeviceId() const
{
    auto* keeper = dynamic_cast<DeviceChoiceKeeper*> (setup.manager);
    // A manager that is not a DeviceChoiceKeeper never looks for devices by itself, so "No Device"
    // is shown for it.
    return keeper != nullptr && keeper->isLookingForDevicesOf (type.getTypeName()) ? 0 : -1;
}

void AudioDeviceSettingsPanel::updateOutputsBox()
{
    // For a type without separate inputs and outputs this box picks the one device for both
    // directions, so it is needed even if no output channels are wanted.
    if (setup.maxNumOutputChannels > 0 || ! type.hasSeparateInputsAndOutputs())
    {
        if (outputDeviceBox == nullptr)
        {
            outputDeviceBox = makeDeviceBox();
            outputDeviceLabel = makeLabel (type.hasSeparateInputsAndOutputs() ? "Output:" : "Device:");
            outputDeviceLabel->attachToComponent (outputDeviceBox.get(), true);
        }
        fillDeviceBox (*outputDeviceBox, false);
    }
    showCurrentDevice (outputDeviceBox.get(), false);
}

void AudioDeviceSettingsPanel::updateInputsBox()
{
    // No box for types with a joint device: the output box already chooses it, and
    // applyDeviceChoice copies its name to the input.
    if (setup.maxNumInputChannels > 0 && type.hasSeparateInputsAndOutputs())
    {
        if (inputDeviceBox == nullptr)
        {
            inputDeviceBox = makeDeviceBox();
            inputDeviceLabel = makeLabel ("Input:");
            inputDeviceLabel->attachToComponent (inputDeviceBox.get(), true);
        }
        fillDeviceBox (*inputDeviceBox, true);
    }
    showCurrentDevice (inputDeviceBox.get(), true);
}

void AudioDeviceSettingsPanel::updateControlPanelButton()
{
    // Made anew at each refresh, since the open device may be another one, with or without a
    // control panel. The reset button below is kept instead while it still applies.
    controlPanelButton.reset();
    auto* device = setup.manager->getCurrentAudioDevice();
    if (device != nullptr && device->hasControlPanel())
    {
        controlPanelButton =
            std::make_unique<juce::TextButton> ("Control Panel", "Opens the device's own control panel");
        controlPanelButton->addListener (this);
        addAndMakeVisible (*controlPanelButton);
    }
    resized();
}

void AudioDeviceSettingsPanel::updateResetButton()
{
    auto* device = setup.manager->getCurrentAudioDevice();
    // Resetting is offered just for devices with a control panel, as it serves to take up what was
    // changed there.
    if (device == nullptr || ! device->hasControlPanel())
    {
        resetButton.reset();
        return;
    }
    if (resetButton != nullptr)
        return;
    resetButton = std::make_unique<juce::TextButton> ("Reset Device",
                                                      "Resets the audio interface - sometimes needed after changing a "
                                                      "device's properties in its custom control panel");
    resetButton->addListener (this);
    addAndMakeVisible (*resetButton);
    resized();
}

void AudioDeviceSettingsPanel::updateChannelList (bool input, juce::AudioIODevice& device)
{
    auto& list = input ? inputChannelList : outputChannelList;
    auto& label = input ? inputChannelLabel : outputChannelLabel;
    const auto maximum = input ? setup.maxNumInputChannels : setup.maxNumOutputChannels;
    const auto minimum = input ? setup.minNumInputChannels : setup.minNumOutputChannels;
    const auto channels = input ? device.getInputChannelNames().size() : device.getOutputChannelNames().size();

    // A list is shown only where there is a choice: with a minimum of 2, a device with 2 channels
    // gets none and one with 8 does. A maximum of 0 means that this direction is not used.
    if (maximum <= 0 || minimum >= channels)
    {
        label.reset();
        list.reset();
        return;
    }
    if (list == nullptr)
    {
        list = std::make_unique<ChannelSelectorListBox> (
            setup, input ? ChannelSelectorListBox::inputChannels : ChannelSelectorListBox::outputChannels,
            input ? "(no audio input channels found)" : "(no audio output channels found)");
        addAndMakeVisible (*list);
        label = makeLabel (input ? "Input Channels:" : "Output Channels:");
        label->setJustificationType (juce::Justification::centredRight);
        label->attachToComponent (list.get(), true);
    }
    // Also needed for a list that already existed, because the open device may have changed since
    // it was filled.
    list->refresh();
}

// Made once with its label; refilled quietly, its listener put back when
// the new choice is selected.
void AudioDeviceSettingsPanel::prepareChoiceBox (std::unique_ptr<juce::ComboBox>& box,
                                                 std::unique_ptr<juce::Label>& label, const juce::String& text)
{
    if (box != nullptr)
    {
        box->removeListener (this);
        // The old items must go before the caller adds new ones, since ids have to be unique
        // within a box and a rate or size often comes back with the same id.
        box->clear (juce::dontSendNotification);
        return;
    }
    box = std::make_unique<juce::ComboBox>();
    addAndMakeVisible (*box);
    label = makeLabel (text);
    label->attachToComponent (box.get(), true);
}

void AudioDeviceSettingsPanel::updateSampleRateBox (juce::AudioIODevice& device)
{
    prepareChoiceBox (sampleRateBox, sampleRateLabel, "Sample Rate:");
    // The rounded rate is the item's id, so comboBoxChanged reads the rate straight from the
    // selection: 44100.0 becomes "44100 Hz" with the id 44100.
    for (const auto rate : device.getAvailableSampleRates())
        sampleRateBox->addItem (juce::String (juce::roundToInt (rate)) + " Hz", juce::roundToInt (rate));
    sampleRateBox->setSelectedId (juce::roundToInt (device.getCurrentSampleRate()), juce::dontSendNotification);
    sampleRateBox->addListener (this);
}

void AudioDeviceSettingsPanel::updateBufferSizeBox (juce::AudioIODevice& device)
{
    prepareChoiceBox (bufferSizeBox, bufferSizeLabel, "Audio Buffer Size:");
    auto rate = device.getCurrentSampleRate();
    // Avoids dividing by zero below when the device reports no rate yet; the milliseconds are then
    // worked out for 48000 Hz.
    if (rate == 0.0)
        rate = 48000.0;
    // The size in samples is the id. At 48000 Hz, 512 samples take 512 * 1000 / 48000 = 10.67 ms,
    // shown as "512 samples (10.7 ms)".
    for (const auto size : device.getAvailableBufferSizes())
        bufferSizeBox->addItem (juce::String (size) + " samples (" + juce::String (size * 1000.0 / rate, 1) + " ms)",
                                size);
    bufferSizeBox->setSelectedId (device.getCurrentBufferSizeSamples(), juce::dontSendNotification);
    bufferSizeBox->addListener (this);
}
}
