#include "framework/ui/devices/AudioDeviceSelectorComponent.h"

#include "support/UiTest.h"
#include "tests/framework/ui/devices/FakeDeviceType.h"

#include <cstdlib>

namespace
{
// A selector on two fake types whose device went away: the manager closed
// it and keeps its type and the names of its devices, as it does for a JACK
// server that ended. The user then picks from the page's menus.
class DeviceChosenAgain : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (! displayOpened())
            GTEST_SKIP() << "no display for menus";
        useFakeTypes (manager, 2);
        ASSERT_NE (manager.getCurrentAudioDevice(), nullptr);
        manager.closeAudioDevice();
        selector = std::make_unique<wex::AudioDeviceSelectorComponent> (manager, 0, 2, 0, 3, true, false, true, false);
        selector->setSize (500, 600);
        openWindow (*selector);
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        selector.reset();
        UiWindowTest::TearDown();
    }

    // Opens the box's menu as a click does, which highlights the item the
    // box shows, walks to the item with the keys and takes it with Return;
    // the box hears of it through the message queue.
    static void chooseFromMenu (juce::ComboBox& box, const juce::String& item)
    {
        int target = -1;
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == item)
                target = i;
        ASSERT_GE (target, 0) << item;
        const auto shown = box.getSelectedItemIndex();
        const auto steps = shown < 0 ? target + 1 : target - shown;

        box.showPopup();
        ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
        auto* menu = juce::Component::getCurrentlyModalComponent();
        for (int i = 0; i < std::abs (steps); ++i)
            menu->keyPressed (juce::KeyPress (steps > 0 ? juce::KeyPress::downKey : juce::KeyPress::upKey));
        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; });
        pumpUntil ([] { return false; }, 100);
    }

    juce::AudioDeviceManager manager;
    std::unique_ptr<wex::AudioDeviceSelectorComponent> selector;
};

TEST_F (DeviceChosenAgain, TheTypeShownOpensItsDevicesInBothDirections)
{
    auto* typeBox = selector->getDeviceTypeBox();
    ASSERT_NE (typeBox, nullptr);
    ASSERT_EQ (typeBox->getText(), "Fake");
    ASSERT_EQ (selector->getSettingsPanel()->getOutputDeviceBox()->getText(), "No Device");

    chooseFromMenu (*typeBox, "Fake");
    ASSERT_NE (manager.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (manager.getAudioDeviceSetup().outputDeviceName, "Fake Out");
    EXPECT_EQ (manager.getAudioDeviceSetup().inputDeviceName, "Fake In");
    auto* panel = selector->getSettingsPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getOutputDeviceBox()->getText(), "Fake Out");
    EXPECT_EQ (panel->getInputDeviceBox()->getText(), "Fake In");
    EXPECT_NE (panel->getSampleRateBox(), nullptr);

    // With its device open, the type chosen again leaves it as it is.
    auto* device = manager.getCurrentAudioDevice();
    chooseFromMenu (*typeBox, "Fake");
    EXPECT_EQ (manager.getCurrentAudioDevice(), device);
}

TEST_F (DeviceChosenAgain, TheTypeShownOpensTheDevicesItHadRatherThanItsDefaults)
{
    auto setup = manager.getAudioDeviceSetup();
    setup.outputDeviceName = "Other Out";
    ASSERT_TRUE (manager.setAudioDeviceSetup (setup, true).isEmpty());
    manager.closeAudioDevice();

    chooseFromMenu (*selector->getDeviceTypeBox(), "Fake");
    ASSERT_NE (manager.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (manager.getAudioDeviceSetup().outputDeviceName, "Other Out");
    EXPECT_EQ (manager.getAudioDeviceSetup().inputDeviceName, "Fake In");
}

TEST_F (DeviceChosenAgain, ADeviceChosenOpensTheOtherDirectionTheSetupKept)
{
    struct Case
    {
        const char* box;
        bool input;
        const char* item;
        const char* output;
        const char* inputName;
    };
    const Case cases[] = {
        { "output, the one kept", false, "Fake Out", "Fake Out", "Fake In" },
        { "output, another", false, "Other Out", "Other Out", "Fake In" },
        { "input", true, "Fake In", "Other Out", "Fake In" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.box);
        manager.closeAudioDevice();
        auto* panel = selector->getSettingsPanel();
        panel->updateAllControls();
        auto* box = c.input ? panel->getInputDeviceBox() : panel->getOutputDeviceBox();
        ASSERT_NE (box, nullptr);
        ASSERT_EQ (box->getText(), "No Device");
        chooseFromMenu (*box, c.item);
        ASSERT_NE (manager.getCurrentAudioDevice(), nullptr);
        EXPECT_EQ (manager.getAudioDeviceSetup().outputDeviceName, c.output);
        EXPECT_EQ (manager.getAudioDeviceSetup().inputDeviceName, c.inputName);
    }

    // With a device open, "No Device" in one box is the user's choice.
    chooseFromMenu (*selector->getSettingsPanel()->getInputDeviceBox(), "No Device");
    EXPECT_EQ (manager.getAudioDeviceSetup().inputDeviceName, "");
    EXPECT_EQ (manager.getAudioDeviceSetup().outputDeviceName, "Other Out");
}
} // namespace
