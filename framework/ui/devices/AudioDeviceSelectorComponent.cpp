/*
 * Builds the page of audio and MIDI device settings and keeps it in step with the device manager.
 * The manager's change messages and the timer both end in updateAllControls, which replaces the
 * settings panel if the type's name changed, refills the MIDI controls and lays out the page. A
 * choice in the type box goes through chooseDeviceType, which deletes the panel, scans the type,
 * switches to it or reopens its devices, and then calls updateAllControls to get a new panel.
 * Position in the manager's type list plus one is the item id in the type box, and the methods
 * convert between the two.
 */
#include "framework/ui/devices/AudioDeviceSelectorComponent.h"

#include "framework/ui/devices/ChoiceAgainComboBox.h"
#include "framework/ui/devices/DeviceChoiceKeeper.h"
#include "framework/ui/devices/MidiInputSelectorComponentListBox.h"
#include "framework/ui/helpers/Labels.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace wex
{
AudioDeviceSelectorComponent::AudioDeviceSelectorComponent (juce::AudioDeviceManager& manager, int minInputs,
                                                            int maxInputs, int minOutputs, int maxOutputs,
                                                            bool showMidiInputs, bool showMidiOutputSelector,
                                                            bool showChannelsAsStereoPairs,
                                                            bool hideAdvancedOptionsWithButton)
    : deviceManager (manager),
      minOutputChannels (minOutputs),
      maxOutputChannels (maxOutputs),
      minInputChannels (minInputs),
      maxInputChannels (maxInputs),
      stereoPairs (showChannelsAsStereoPairs),
      hideAdvancedOptions (hideAdvancedOptionsWithButton)
{
    const auto& types = deviceManager.getAvailableDeviceTypes();
    // With a single type there is nothing to choose, so deviceTypeBox stays null and the code
    // below has to allow for that; updateAllControls then takes the type at index 0.
    if (types.size() > 1)
    {
        auto typeBox = std::make_unique<ChoiceAgainComboBox>();
        typeBox->onChosenAgain = [this] (juce::ComboBox&) { chooseDeviceType(); };
        deviceTypeBox = std::move (typeBox);
        // Ids start at 1 because a ComboBox uses 0 for "nothing selected".
        for (int i = 0; i < types.size(); ++i)
            deviceTypeBox->addItem (types.getUnchecked (i)->getTypeName(), i + 1);
        deviceTypeBox->addListener (this);
        addAndMakeVisible (*deviceTypeBox);
        deviceTypeLabel = makeLabel ("Audio Device Type:");
        deviceTypeLabel->setJustificationType (juce::Justification::centredRight);
        deviceTypeLabel->attachToComponent (deviceTypeBox.get(), true);
    }

    if (showMidiInputs)
    {
        midiInputsList =
            std::make_unique<MidiInputSelectorComponentListBox> (deviceManager, "(No MIDI inputs available)");
        addAndMakeVisible (*midiInputsList);
        midiInputsLabel = makeLabel ("MIDI Inputs:");
        midiInputsLabel->setJustificationType (juce::Justification::topRight);
        midiInputsLabel->attachToComponent (midiInputsList.get(), true);

        if (juce::BluetoothMidiDevicePairingDialogue::isAvailable())
        {
            bluetoothButton = std::make_unique<juce::TextButton> ("Bluetooth MIDI", "Scan for bluetooth MIDI devices");
            bluetoothButton->addListener (this);
            addAndMakeVisible (*bluetoothButton);
        }
    }

    if (showMidiOutputSelector)
    {
        midiOutputBox = std::make_unique<juce::ComboBox>();
        midiOutputBox->addListener (this);
        addAndMakeVisible (*midiOutputBox);
        midiOutputLabel = makeLabel ("MIDI Output:");
        midiOutputLabel->attachToComponent (midiOutputBox.get(), true);
    }

    // The first fill comes after the optional controls were made, since updateAllControls takes a
    // null pointer to mean that a control is not wanted.
    deviceManager.addChangeListener (this);
    updateAllControls();
    startTimer (1000);
}

AudioDeviceSelectorComponent::~AudioDeviceSelectorComponent()
{
    // The manager is held by reference and must still exist here. Without this call it would keep
    // a pointer to a deleted listener.
    deviceManager.removeChangeListener (this);
}

void AudioDeviceSelectorComponent::setItemHeight (int height)
{
    itemHeight = height;
    // The component's own size has not changed, so JUCE would not call resized by itself. The
    // settings panel picks up the new height in the same pass, through getItemHeight.
    resized();
}

juce::ListBox* AudioDeviceSelectorComponent::getMidiInputsListBox() const noexcept
{
    return midiInputsList.get();
}

void AudioDeviceSelectorComponent::updateAllControls()
{
    const auto currentType = deviceManager.getCurrentAudioDeviceType();
    // setText selects the item with this text, so the getSelectedId call below yields the current
    // type. It sends no notification, as otherwise a refresh would run chooseDeviceType.
    if (deviceTypeBox != nullptr)
        deviceTypeBox->setText (currentType, juce::dontSendNotification);

    // Keeping the panel while the type stays the same matters because this runs every second: a
    // new panel each time would close open menus and scan the type again.
    if (settingsPanel == nullptr || settingsPanelType != currentType)
    {
        settingsPanel.reset();
        settingsPanelType = currentType;
        const auto index = deviceTypeBox == nullptr ? 0 : deviceTypeBox->getSelectedId() - 1;
        // The array gives null for an index out of range, such as -1 when the box has nothing
        // selected. No panel is made then, and the next update tries again.
        if (auto* type = deviceManager.getAvailableDeviceTypes()[index])
        {
            AudioDeviceSetupDetails details;
            details.manager = &deviceManager;
            details.minNumInputChannels = minInputChannels;
            details.maxNumInputChannels = maxInputChannels;
            details.minNumOutputChannels = minOutputChannels;
            details.maxNumOutputChannels = maxOutputChannels;
            details.useStereoPairs = stereoPairs;
            settingsPanel = std::make_unique<AudioDeviceSettingsPanel> (*type, details, hideAdvancedOptions);
            addAndMakeVisible (*settingsPanel);
            // Has to follow addAndMakeVisible: the panel finds its item height through its parent
            // and lays out nothing without one.
            settingsPanel->updateAllControls();
        }
    }

    if (midiInputsList != nullptr)
    {
        midiInputsList->updateDevices();
        midiInputsList->updateContent();
        midiInputsList->repaint();
    }
    if (midiOutputBox != nullptr)
        updateMidiOutputBox();
    // The panel's height and the number of MIDI rows may have changed above, which moves what lies
    // below them.
    resized();
}

void AudioDeviceSelectorComponent::updateMidiOutputBox()
{
    midiOutputBox->clear();
    // Kept as a member because comboBoxChanged looks the chosen device up in it by id minus one.
    // List and box are therefore refilled together.
    midiOutputs = juce::MidiOutput::getAvailableDevices();
    midiOutputBox->addItem ("No Device", -1);
    midiOutputBox->addSeparator();
    const auto defaultOutput = deviceManager.getDefaultMidiOutputIdentifier();
    // Stays at "No Device" when no default output is set or when the default one is not among the
    // devices listed now.
    auto selected = -1;
    for (int i = 0; i < midiOutputs.size(); ++i)
    {
        midiOutputBox->addItem (midiOutputs.getReference (i).name, i + 1);
        if (defaultOutput.isNotEmpty() && midiOutputs.getReference (i).identifier == defaultOutput)
            selected = i + 1;
    }
    midiOutputBox->setSelectedId (selected, juce::dontSendNotification);
}

void AudioDeviceSelectorComponent::resized()
{
    const auto h = itemHeight;
    const auto s = h / 4;
    // The column leaves the left 35% to the labels: at a width of 500 it starts at 175 and is 300
    // wide. Its height of 3000 is just a supply to cut rows from, not the room on the page.
    juce::Rectangle<int> column (proportionOfWidth (0.35f), 15, proportionOfWidth (0.6f), 3000);

    if (deviceTypeBox != nullptr)
    {
        deviceTypeBox->setBounds (column.removeFromTop (h));
        column.removeFromTop (3 * s);
    }
    if (settingsPanel != nullptr)
    {
        // Called directly so that the panel works out its height before that height is read below;
        // setBounds alone would not lay it out again if its size stayed the same. The panel gets
        // the full width because it sets off its own label column.
        settingsPanel->resized();
        settingsPanel->setBounds (column.removeFromTop (settingsPanel->getHeight()).withX (0).withWidth (getWidth()));
        column.removeFromTop (s);
    }
    if (midiInputsList != nullptr)
    {
        const auto outline = 2 * midiInputsList->getOutlineThickness();
        const auto rows = midiInputsList->getRowHeight();
        // High enough for the rows, but at most eight items high and within the room left on the
        // page. With rows of 22, an outline total of 2 and ample room, ten rows ask for 222 and
        // get 176.
        auto height = juce::jmin (rows * midiInputsList->getNumRows() + outline,
                                  juce::jmin (8 * h, getHeight() - column.getY() - s - h));
        // Applied last, so four rows win over the limits above: two rows of 22 ask for 46 and get
        // 90, and a page that is too short is overrun rather than the list shrunk away.
        height = juce::jmax (height, rows * 4 + outline);
        midiInputsList->setBounds (column.removeFromTop (height));
        column.removeFromTop (s);
    }
    if (bluetoothButton != nullptr)
    {
        bluetoothButton->setBounds (column.removeFromTop (24));
        column.removeFromTop (s);
    }
    if (midiOutputBox != nullptr)
        midiOutputBox->setBounds (column.removeFromTop (h));
}

void AudioDeviceSelectorComponent::comboBoxChanged (juce::ComboBox* box)
{
    if (box == deviceTypeBox.get())
    {
        chooseDeviceType();
    }
    else if (box == midiOutputBox.get())
    {
        const auto id = midiOutputBox->getSelectedId();
        // "No Device" has the id -1 and becomes an empty identifier, which tells the manager to
        // use no output. Id 1 is midiOutputs[0].
        deviceManager.setDefaultMidiOutputDevice (id > 0 ? midiOutputs[id - 1].identifier : juce::String());
    }
}

void AudioDeviceSelectorComponent::chooseDeviceType()
{
    // Nothing selected gives index -1 and so null, which leaves the panel and the manager as they
    // are.
    auto* type = deviceManager.getAvailableDeviceTypes()[deviceTypeBox->getSelectedId() - 1];
    if (type == nullptr)
        return;

    // The panel stops listening to the manager as it is deleted, so none of the changes below
    // reaches it.
    settingsPanel.reset();
    // The manager opens the type's stored or default devices only if the
    // type lists them, and it scanned the type long ago: a JACK server
    // started since then would show no device.
    type->scanForDevices();
    // The manager does nothing for the type it has already, which is still
    // its type once that type's device went away (a JACK server that ended):
    // chosen again, the type opens its devices as it would when switched to.
    if (type->getTypeName() == deviceManager.getCurrentAudioDeviceType()
        && deviceManager.getCurrentAudioDevice() == nullptr)
        openDevicesOf (*type);
    else
        deviceManager.setCurrentAudioDeviceType (type->getTypeName(), true);
    // Told after the manager has switched or reopened, so the keeper sees the outcome. A manager
    // that is not a DeviceChoiceKeeper needs no such call.
    if (auto* keeper = dynamic_cast<DeviceChoiceKeeper*> (&deviceManager))
        keeper->typeChosen();
    // Also when the type stayed: the panel was just deleted.
    updateAllControls();
}

void AudioDeviceSelectorComponent::openDevicesOf (juce::AudioIODeviceType& type)
{
    // The devices the setup kept, where the type still lists them; its
    // default ones otherwise.
    auto setup = deviceManager.getAudioDeviceSetup();
    // Picks a name for one direction. If "A" was kept and is listed, it stays; if it is gone, the
    // type's default device is taken, or an empty name where this page allows no channels in that
    // direction.
    const auto listedOrDefault = [&type] (const juce::String& kept, bool input, int maxChannels)
    {
        const auto names = type.getDeviceNames (input);
        if (names.contains (kept))
            return kept;
        return maxChannels > 0 ? names[type.getDefaultDeviceIndex (input)] : juce::String();
    };
    setup.outputDeviceName = listedOrDefault (setup.outputDeviceName, false, maxOutputChannels);
    // A type without separate inputs and outputs has one device for both, so both names must be
    // the same.
    setup.inputDeviceName = type.hasSeparateInputsAndOutputs()
                                ? listedOrDefault (setup.inputDeviceName, true, maxInputChannels)
                                : setup.outputDeviceName;
    // As the panel does when its own choice does not open.
    AudioDeviceSettingsPanel::showOpenError (deviceManager.setAudioDeviceSetup (setup, true));
}

void AudioDeviceSelectorComponent::buttonClicked (juce::Button* button)
{
    if (button == bluetoothButton.get())
        juce::BluetoothMidiDevicePairingDialogue::open();
}
}
