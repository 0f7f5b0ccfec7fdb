// The layout of AudioDeviceSettingsPanel and what its controls change.
#include "framework/ui/devices/AudioDeviceSelectorComponent.h"
#include "framework/ui/devices/AudioDeviceSettingsPanel.h"
#include "framework/ui/devices/ChannelSelectorListBox.h"
#include "framework/ui/devices/DeviceChoiceKeeper.h"
#include "framework/ui/components/FirstImage.h"

namespace wex
{
// Stacks the controls in one column, in the order of the code, and then sets the panel's own
// height to what they took up. Missing controls take no room.
void AudioDeviceSettingsPanel::resized()
{
    auto* selector = findParentComponentOfClass<AudioDeviceSelectorComponent>();
    // Happens while the panel has not yet been added to a selector, for there is no item height to
    // work with.
    if (selector == nullptr)
        return;

    const auto h = selector->getItemHeight();
    const auto s = h / 4;
    // The same 35% and 60% as in the selector, whose full width this panel spans, so the boxes of
    // both line up.
    juce::Rectangle<int> column (proportionOfWidth (0.35f), 0, proportionOfWidth (0.6f), 3000);

    for (auto* box : { outputDeviceBox.get(), inputDeviceBox.get() })
    {
        if (box == nullptr)
            continue;
        box->setBounds (column.removeFromTop (h));
        column.removeFromTop (s);
    }

    const std::pair<ChannelSelectorListBox*, juce::Label*> lists[] = {
        { outputChannelList.get(), outputChannelLabel.get() }, { inputChannelList.get(), inputChannelLabel.get() }
    };
    for (const auto& [list, label] : lists)
    {
        if (list == nullptr)
            continue;
        list->setBounds (column.removeFromTop (list->getBestHeight (column.getHeight())));
        // Set after the list, because an attached label moves and resizes itself whenever its
        // component does. It is one item high and centred on the list: with a list centred at y 87
        // and an item height of 22, it starts at 76.
        label->setBounds (0, list->getBounds().getCentreY() - h / 2, column.getX(), h);
        column.removeFromTop (s);
    }

    column.removeFromTop (2 * s);
    if (showAdvancedButton != nullptr && showAdvancedButton->isVisible())
    {
        showAdvancedButton->setBounds (column.removeFromTop (h));
        showAdvancedButton->changeWidthToFitText();
        column.removeFromTop (s);
    }
    // True if the panel was made without the button or once the button has been clicked away.
    const auto advancedVisible = showAdvancedButton == nullptr || ! showAdvancedButton->isVisible();

    for (auto* box : { sampleRateBox.get(), bufferSizeBox.get() })
    {
        if (box == nullptr)
            continue;
        // Hidden boxes are skipped without using up any of the column.
        box->setVisible (advancedVisible);
        if (! advancedVisible)
            continue;
        box->setBounds (column.removeFromTop (h));
        column.removeFromTop (s);
    }

    column.removeFromTop (s);
    if (controlPanelButton != nullptr || resetButton != nullptr)
    {
        auto row = column.removeFromTop (h);
        for (auto* button : { controlPanelButton.get(), resetButton.get() })
        {
            if (button == nullptr)
                continue;
            button->setVisible (advancedVisible);
            // The width has to be fitted first, since the next line cuts that much from the row.
            button->changeWidthToFitText (h);
            button->setBounds (row.removeFromLeft (button->getWidth()));
            row.removeFromLeft (s);
        }
        column.removeFromTop (s);
    }

    // A new height makes JUCE call resized again. That ends after one more pass, because the
    // layout does not depend on the panel's height and so arrives at the same size.
    setSize (getWidth(), column.getY());
}

void AudioDeviceSettingsPanel::comboBoxChanged (juce::ComboBox* box)
{
    if (box == outputDeviceBox.get() || box == inputDeviceBox.get())
    {
        applyDeviceChoice (box == inputDeviceBox.get());
        return;
    }

    // A copy of the current setup with one field changed, so that devices and channels stay as
    // they are.
    auto config = setup.manager->getAudioDeviceSetup();
    // The item id is the rate itself, and below the buffer size. An id of 0 means that nothing is
    // selected and must not reach the manager.
    if (box == sampleRateBox.get() && box->getSelectedId() > 0)
    {
        config.sampleRate = box->getSelectedId();
        apply (config);
    }
    else if (box == bufferSizeBox.get() && box->getSelectedId() > 0)
    {
        config.bufferSize = box->getSelectedId();
        apply (config);
    }
}

void AudioDeviceSettingsPanel::applyDeviceChoice (bool inputChanged)
{
    auto config = setup.manager->getAudioDeviceSetup();
    // Without a device both boxes show none, which the user did not choose:
    // the other direction keeps the device the setup kept from the device
    // that went away (a JACK server that ended and came back), where the
    // type lists it.
    const auto keepsOther = setup.manager->getCurrentAudioDevice() == nullptr;
    const auto chosen = [this, keepsOther, inputChanged] (juce::ComboBox& box, bool input, const juce::String& kept)
    {
        // For example, with no device open the user picks output "A" while input "B" was kept and
        // is still listed: the input stays "B" rather than becoming empty.
        if (keepsOther && input != inputChanged && type.getDeviceNames (input).contains (kept))
            return kept;
        // "No Device" has the id -1 and becomes an empty name, which the manager takes as no
        // device in that direction.
        return box.getSelectedId() < 0 ? juce::String() : box.getText();
    };
    if (outputDeviceBox != nullptr)
        config.outputDeviceName = chosen (*outputDeviceBox, false, config.outputDeviceName);
    if (inputDeviceBox != nullptr)
        config.inputDeviceName = chosen (*inputDeviceBox, true, config.inputDeviceName);
    if (! type.hasSeparateInputsAndOutputs())
        config.inputDeviceName = config.outputDeviceName;
    // The channels picked for the old device need not fit the new one, so the changed direction
    // goes back to the defaults. The other direction's channels are left alone.
    if (inputChanged)
        config.useDefaultInputChannels = true;
    else
        config.useDefaultOutputChannels = true;

    apply (config);
    if (auto* keeper = dynamic_cast<DeviceChoiceKeeper*> (setup.manager))
        keeper->devicesChosen (config.outputDeviceName, config.inputDeviceName);
    // Shows what is really open now, without waiting for the manager's change message. If the
    // device did not open, the boxes do not go on showing the failed choice.
    showCurrentDevice (inputDeviceBox.get(), true);
    showCurrentDevice (outputDeviceBox.get(), false);
    updateControlPanelButton();
    resized();
}

void AudioDeviceSettingsPanel::apply (juce::AudioDeviceManager::AudioDeviceSetup& config)
{
    // The flag marks the setup as the user's own choice, which the manager then counts as explicit
    // settings to be stored.
    showOpenError (setup.manager->setAudioDeviceSetup (config, true));
}

void AudioDeviceSettingsPanel::showOpenError (const juce::String& error)
{
    if (error.isEmpty())
        return;
    // Returns at once, so the caller goes on to update its controls while the alert is up.
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                            "Error when trying to open audio device!", error);
    firstimage::paintShownAlertNow();
}

void AudioDeviceSettingsPanel::buttonClicked (juce::Button* button)
{
    if (button == showAdvancedButton.get())
    {
        // For good: the advanced settings stay once shown.
        showAdvancedButton->setVisible (false);
        // Brings up the rate and buffer boxes and the device buttons, which the layout kept hidden
        // while this button was visible.
        resized();
    }
    else if (button == controlPanelButton.get())
    {
        showControlPanel();
    }
    else if (button == resetButton.get())
    {
        restartDevice();
    }
}

void AudioDeviceSettingsPanel::showControlPanel()
{
    auto* device = setup.manager->getCurrentAudioDevice();
    if (device == nullptr)
        return;

    // Blocks the user interface while the device's own panel is up.
    juce::Component blocker;
    blocker.setOpaque (true);
    blocker.addToDesktop (0);
    blocker.enterModalState();
    // True means that settings may have changed in the panel, which the device takes up when it is
    // opened again.
    if (device->showControlPanel())
    {
        // This closes the device, so the pointer held above must not be used from here on.
        restartDevice();
        getTopLevelComponent()->toFront (true);
    }
}

void AudioDeviceSettingsPanel::restartDevice()
{
    // The manager reopens its last device only when none is open, so closing has to come first.
    setup.manager->closeAudioDevice();
    setup.manager->restartLastAudioDevice();
}
}
