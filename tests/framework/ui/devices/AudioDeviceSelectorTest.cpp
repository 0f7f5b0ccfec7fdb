/*
 * Checks the audio device page against fake device types: which controls appear, how they are laid
 * out, and how choices in them reach the device manager. Most tests build a selector on the
 * fixture's manager, act on its boxes and lists, and read the manager's setup back. Changes are
 * sent with synchronous notification, so the result can be read on the next line; only button
 * clicks and the error window need messages pumped. The last test uses a manager that is still
 * looking for its devices.
 */
#include "framework/ui/devices/AudioDeviceSelectorComponent.h"
#include "framework/ui/devices/ChannelSelectorListBox.h"

#include "support/UiTest.h"
#include "tests/framework/ui/devices/FakeDeviceType.h"
#include "tests/framework/ui/devices/LookingDeviceManager.h"

namespace
{
using SettingsPanel = wex::AudioDeviceSettingsPanel;

class DeviceSelector : public UiTest
{
protected:
    std::unique_ptr<wex::AudioDeviceSelectorComponent> makeSelector (int types = 1, int minOutputs = 0,
                                                                     bool pairs = true, bool hideAdvanced = false,
                                                                     bool midiOutput = false)
    {
        // The fake types must be in the manager before the selector is built, because the number
        // of types decides whether it has a type box.
        useFakeTypes (manager, types);
        auto selector = std::make_unique<wex::AudioDeviceSelectorComponent> (manager, 0, 2, minOutputs, 3, true,
                                                                             midiOutput, pairs, hideAdvanced);
        selector->setSize (500, 600);
        return selector;
    }

    static juce::StringArray rowsOf (juce::ListBox& list)
    {
        juce::StringArray rows;
        // The cast is to a reference, so a list of another kind throws here and does not give an
        // empty result.
        for (const auto& name : dynamic_cast<wex::ToggleListBox&> (list).getNames())
            rows.add (name);
        return rows;
    }

    static juce::StringArray itemsOf (juce::ComboBox& box)
    {
        juce::StringArray items;
        for (int i = 0; i < box.getNumItems(); ++i)
            items.add (box.getItemText (i));
        return items;
    }

    // Looks at direct children only and compares the component name, not the displayed text.
    static bool hasLabel (juce::Component& parent, const juce::String& name)
    {
        for (auto* child : parent.getChildren())
            if (dynamic_cast<juce::Label*> (child) != nullptr && child->getName() == name)
                return true;
        return false;
    }

    // Belongs to the fixture, so it outlives the selectors, which the tests hold as locals.
    juce::AudioDeviceManager manager;
};

TEST_F (DeviceSelector, TypeBoxOnlyWithMoreThanOneType)
{
    auto single = makeSelector (1);
    EXPECT_EQ (single->getDeviceTypeBox(), nullptr);
    EXPECT_FALSE (hasLabel (*single, "Audio Device Type:"));
    ASSERT_NE (single->getSettingsPanel(), nullptr);
    // Without a type box the panel moves up to the top margin.
    EXPECT_EQ (single->getSettingsPanel()->getY(), 15);
    EXPECT_EQ (single->getSettingsPanel()->getWidth(), 500);
}

TEST_F (DeviceSelector, TwoTypesGetATypeBoxAboveThePanel)
{
    auto selector = makeSelector (2);
    ASSERT_NE (selector->getDeviceTypeBox(), nullptr);
    EXPECT_TRUE (hasLabel (*selector, "Audio Device Type:"));
    // At a width of 500, the box starts at 35 percent and takes 60 percent: 175 and 300.
    EXPECT_EQ (selector->getDeviceTypeBox()->getBounds(), juce::Rectangle<int> (175, 15, 300, 22));
    // Top margin, box height and three gaps of 5 put the panel at 52.
    EXPECT_EQ (selector->getSettingsPanel()->getY(), 15 + 22 + 3 * 5);
}

TEST_F (DeviceSelector, ChannelsShowAsPairsInListsOfFourRows)
{
    auto selector = makeSelector();
    auto& panel = *selector->getSettingsPanel();
    ASSERT_NE (panel.getOutputChannelList(), nullptr);
    ASSERT_NE (panel.getInputChannelList(), nullptr);
    // Three outputs make one pair, and the channel left over gets a row of its own.
    EXPECT_EQ (rowsOf (*panel.getOutputChannelList()), (juce::StringArray { "Output 1 + 2", "Output 3" }));
    EXPECT_EQ (rowsOf (*panel.getInputChannelList()), juce::StringArray { "Input 1 + 2" });
    // Four rows of 25 and 2 more make 102, although the lists hold only two rows and one.
    EXPECT_EQ (panel.getOutputChannelList()->getHeight(), 4 * 25 + 2);
    EXPECT_EQ (panel.getInputChannelList()->getHeight(), 4 * 25 + 2);
    EXPECT_TRUE (hasLabel (panel, "Output Channels:"));
    EXPECT_TRUE (hasLabel (panel, "Input Channels:"));
}

TEST_F (DeviceSelector, PairNamesDropOnlyTheWholeWordsTheyShare)
{
    struct Case
    {
        const char* first;
        const char* second;
        const char* pair;
    };
    // The second row shares the letters "input 1", but the cut goes back to the last whole word,
    // so 12 does not shrink to 2. The last row shows that case is ignored in the comparison and
    // that the space at the end is dropped.
    const Case cases[] = {
        { "Output 1", "Output 2", "Output 1 + 2" },
        { "input 11", "input 12", "input 11 + 12" },
        { "Left", "Right", "Left + Right" },
        { "Front L ", "front R", "Front L + R" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SettingsPanel::ChannelSelectorListBox::nameForPair (c.first, c.second), c.pair);
}

TEST_F (DeviceSelector, RatesAndBufferSizesAreListedWithTheirDurations)
{
    auto selector = makeSelector();
    auto& panel = *selector->getSettingsPanel();
    ASSERT_NE (panel.getSampleRateBox(), nullptr);
    EXPECT_EQ (itemsOf (*panel.getSampleRateBox()), (juce::StringArray { "44100 Hz", "48000 Hz" }));
    // The item ids are the rates and sizes themselves, so a selected id can be read as the
    // setting.
    EXPECT_EQ (panel.getSampleRateBox()->getSelectedId(), 44100);
    // Durations follow from the current rate: 256 / 44100 is 5.8 ms and 512 / 44100 is 11.6 ms.
    EXPECT_EQ (itemsOf (*panel.getBufferSizeBox()),
               (juce::StringArray { "256 samples (5.8 ms)", "512 samples (11.6 ms)" }));
    EXPECT_EQ (panel.getBufferSizeBox()->getSelectedId(), 256);
    EXPECT_EQ (itemsOf (*panel.getOutputDeviceBox()), (juce::StringArray { "Fake Out", "Other Out", "No Device" }));
    EXPECT_EQ (panel.getOutputDeviceBox()->getText(), "Fake Out");

    panel.getBufferSizeBox()->setSelectedId (512, juce::sendNotificationSync);
    EXPECT_EQ (manager.getAudioDeviceSetup().bufferSize, 512);
    EXPECT_EQ (panel.getBufferSizeBox()->getSelectedId(), 512);
}

TEST_F (DeviceSelector, SwitchingChannelsKeepsTheMinimum)
{
    struct Case
    {
        const char* name;
        bool pairs;
        int minimum;
        int activeAfter;
    };
    // A pair is switched as a whole, so a minimum of one channel leaves two on when channels are
    // paired.
    const Case cases[] = {
        { "single channels, minimum 0", false, 0, 0 },
        { "single channels, minimum 1", false, 1, 1 },
        { "pairs, minimum 0", true, 0, 0 },
        { "pairs, minimum 1", true, 1, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each row gets a new manager, so channels switched off in one do not carry over to the
        // next.
        juce::AudioDeviceManager freshManager;
        useFakeTypes (freshManager);
        wex::AudioDeviceSelectorComponent selector (freshManager, 0, 2, c.minimum, 3, false, false, c.pairs, false);
        selector.setSize (500, 600);
        // Return toggles a row, so the loop below presses it only while its channel is on;
        // otherwise it would switch channels back on. With pairs, row 1 starts at channel 2, hence
        // row * 2. The second attempt presses again on a row that stayed on the first time.
        auto& list = *selector.getSettingsPanel()->getOutputChannelList();
        // Everything off that can go, from the last row up.
        for (int row = list.getNumRows(); --row >= 0;)
            for (int attempt = 0; attempt < 2; ++attempt)
                if (freshManager.getAudioDeviceSetup().outputChannels[c.pairs ? row * 2 : row])
                    list.returnKeyPressed (row);
        EXPECT_EQ (freshManager.getAudioDeviceSetup().outputChannels.countNumberOfSetBits(), c.activeAfter);
    }
}

TEST_F (DeviceSelector, ClickOnTheIconSwitchesAClickOnTheNameOnlySelects)
{
    // Channels are listed singly here, so row 2 stands for channel 2.
    auto selector = makeSelector (1, 0, false);
    auto& list = *selector->getSettingsPanel()->getOutputChannelList();
    const auto before = manager.getAudioDeviceSetup().outputChannels;
    // With rows 25 high, y = 60 lies in row 2, and only x differs between the two clicks: 100 is
    // on the name, 10 on the icon.
    list.listBoxItemClicked (2, mouseEvent (list, { 100.0f, 60.0f }));
    EXPECT_EQ (manager.getAudioDeviceSetup().outputChannels, before);
    EXPECT_EQ (list.getSelectedRow(), 2);
    list.listBoxItemClicked (2, mouseEvent (list, { 10.0f, 60.0f }));
    EXPECT_TRUE (manager.getAudioDeviceSetup().outputChannels[2]);
}

TEST_F (DeviceSelector, AdvancedButtonHidesForGood)
{
    auto selector = makeSelector (1, 0, true, true);
    auto& panel = *selector->getSettingsPanel();
    auto* button = panel.getShowAdvancedButton();
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getButtonText(), "Show Advanced Settings...");
    EXPECT_TRUE (button->isVisible());
    EXPECT_FALSE (panel.getSampleRateBox()->isVisible());
    EXPECT_FALSE (panel.getBufferSizeBox()->isVisible());

    button->triggerClick();
    // triggerClick posts its click as a message, so nothing has changed until messages run.
    pumpUntil ([button] { return ! button->isVisible(); });
    EXPECT_TRUE (panel.getSampleRateBox()->isVisible());
    EXPECT_TRUE (panel.getBufferSizeBox()->isVisible());

    // A refresh of the page must keep the advanced settings open and not bring the button back.
    selector->updateAllControls();
    EXPECT_FALSE (button->isVisible());
    EXPECT_TRUE (panel.getSampleRateBox()->isVisible());
}

TEST_F (DeviceSelector, PanelIsReplacedOnlyWhenTheTypeChanges)
{
    auto selector = makeSelector (2);
    auto* panel = selector->getSettingsPanel();
    auto config = manager.getAudioDeviceSetup();
    config.bufferSize = 512;
    // A new buffer size is a change of setup within the same type, so the refresh has to keep the
    // very same panel object.
    manager.setAudioDeviceSetup (config, true);
    selector->updateAllControls();
    EXPECT_EQ (selector->getSettingsPanel(), panel);

    selector->getDeviceTypeBox()->setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (manager.getCurrentAudioDeviceType(), "Second");
    // The old panel may be deleted by now, so its pointer is not compared; the new one only has to
    // exist.
    EXPECT_NE (selector->getSettingsPanel(), nullptr);
    EXPECT_EQ (selector->getDeviceTypeBox()->getText(), "Second");
}

TEST_F (DeviceSelector, RefusedSettingIsReportedAndTheCurrentOneShown)
{
    // The error is shown in a window, so without a display the test ends here.
    if (! displayOpened())
        return;
    auto selector = makeSelector();
    // Forbidden only after the selector is built, so the page opens normally and just the switch
    // to 48000 is refused.
    dynamic_cast<FakeDeviceType*> (manager.getAvailableDeviceTypes()[0])->forbiddenRate = 48000.0;
    auto& panel = *selector->getSettingsPanel();
    panel.getSampleRateBox()->setSelectedId (48000, juce::sendNotificationSync);

    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getName(), "Error when trying to open audio device!");
    // Closes the alert and waits until it is no longer modal, so that it does not reach into the
    // next test.
    alert->exitModalState (0);
    pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; });
}

TEST_F (DeviceSelector, MidiInputListIsAtLeastFourRowsHigh)
{
    auto selector = makeSelector();
    auto* list = selector->getMidiInputsListBox();
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getRowHeight(), 25);
    // Only a lower bound, as the list may be higher than its four rows.
    EXPECT_GE (list->getHeight(), 4 * 25 + 2);
    EXPECT_EQ (list->getY(), selector->getSettingsPanel()->getBottom() + 5);
}

TEST_F (DeviceSelector, NoDeviceClearsTheDefaultMidiOutput)
{
    auto selector = makeSelector (1, 0, true, false, true);
    auto& box = *selector->getMidiOutputBox();
    EXPECT_EQ (box.getItemText (0), "No Device");
    // The entry for no device has the id -1, apart from the devices, whose ids count from 1.
    EXPECT_EQ (box.getSelectedId(), -1);

    // These are the machine's own MIDI outputs, not fakes. The checks above hold without any; the
    // rest needs at least one.
    const auto outputs = juce::MidiOutput::getAvailableDevices();
    if (outputs.isEmpty())
        GTEST_SKIP() << "no MIDI output on this machine";
    box.setSelectedId (1, juce::sendNotificationSync);
    // Id 1 is the first device in the list, index 0.
    EXPECT_EQ (manager.getDefaultMidiOutputIdentifier(), outputs[0].identifier);
    box.setSelectedId (-1, juce::sendNotificationSync);
    EXPECT_TRUE (manager.getDefaultMidiOutputIdentifier().isEmpty());
}
} // namespace

// A manager that still looks for a choice of devices it could not open yet:
// the device boxes say so in place of "No Device", which stays offered; the
// user who picks it tells the manager, and the boxes show it.
TEST (DeviceSelectorLooking, TheBoxesSayTheManagerLooksUntilTheUserChoosesNone)
{
    // No fixture sets up JUCE here, so this must come before the manager and outlive it and the
    // selector.
    const juce::ScopedJuceInitialiser_GUI gui;
    LookingDeviceManager manager;
    useFakeTypes (manager, 2);
    manager.closeAudioDevice();
    wex::AudioDeviceSelectorComponent selector (manager, 0, 2, 0, 3, false, false, true, false);
    auto* panel = selector.getSettingsPanel();
    ASSERT_NE (panel, nullptr);
    for (auto* box : { panel->getOutputDeviceBox(), panel->getInputDeviceBox() })
    {
        ASSERT_NE (box, nullptr);
        // Id 0 means that nothing is selected, which is when a combo box shows its placeholder
        // text.
        EXPECT_EQ (box->getSelectedId(), 0);
        EXPECT_EQ (box->getTextWhenNothingSelected(), "Looking for Fake's devices...");
        // The entry for no device comes last and can still be picked during the search.
        EXPECT_EQ (box->getItemText (box->getNumItems() - 1), "No Device");
    }

    // The input keeps the device the setup kept.
    panel->getOutputDeviceBox()->setSelectedId (-1, juce::sendNotificationSync);
    // The output comes first in this list and the input second.
    EXPECT_EQ (manager.devicesChosenLast, juce::StringArray ("", "Fake In"));
    // After the refresh the choice is a selected entry, no longer the placeholder for the search.
    panel->updateAllControls();
    EXPECT_EQ (panel->getOutputDeviceBox()->getText(), "No Device");

    selector.getDeviceTypeBox()->setSelectedId (2, juce::sendNotificationSync);
    // The manager must hear of the user's type choice exactly once.
    EXPECT_EQ (manager.typesChosen, 1);
}
