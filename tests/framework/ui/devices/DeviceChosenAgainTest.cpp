#include "framework/ui/devices/AudioDeviceSelectorComponent.h"

#include "support/UiTest.h"
#include "tests/framework/ui/devices/ComboBoxMenu.h"
#include "tests/framework/ui/devices/FakeDeviceType.h"

#include <functional>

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

    // A starved machine may take seconds for each step of a menu choice.
    static constexpr int choiceTimeoutMs = 30000;

    // Picks the item from the box's menu, and waits until the choice did
    // what the test awaits.
    static void chooseFromMenu (juce::ComboBox& box, const juce::String& item, const std::function<bool()>& done)
    {
        ASSERT_TRUE (chooseFromComboBoxMenu (box, item, choiceTimeoutMs)) << item;
        ASSERT_TRUE (pumpUntil (done, choiceTimeoutMs)) << item;
    }

    bool hasDevice() const { return manager.getCurrentAudioDevice() != nullptr; }

    juce::AudioDeviceManager manager;
    std::unique_ptr<wex::AudioDeviceSelectorComponent> selector;
};

TEST_F (DeviceChosenAgain, TheTypeShownOpensItsDevicesInBothDirections)
{
    auto* typeBox = selector->getDeviceTypeBox();
    ASSERT_NE (typeBox, nullptr);
    ASSERT_EQ (typeBox->getText(), "Fake");
    ASSERT_EQ (selector->getSettingsPanel()->getOutputDeviceBox()->getText(), "No Device");

    chooseFromMenu (*typeBox, "Fake", [this] { return hasDevice(); });
    ASSERT_NE (manager.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (manager.getAudioDeviceSetup().outputDeviceName, "Fake Out");
    EXPECT_EQ (manager.getAudioDeviceSetup().inputDeviceName, "Fake In");
    auto* panel = selector->getSettingsPanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getOutputDeviceBox()->getText(), "Fake Out");
    EXPECT_EQ (panel->getInputDeviceBox()->getText(), "Fake In");
    EXPECT_NE (panel->getSampleRateBox(), nullptr);

    // With its device open, the type chosen again leaves it as it is; the
    // choice made the panel anew.
    auto* device = manager.getCurrentAudioDevice();
    juce::Component::SafePointer<wex::AudioDeviceSettingsPanel> oldPanel (panel);
    chooseFromMenu (*typeBox, "Fake", [&oldPanel] { return oldPanel == nullptr; });
    EXPECT_EQ (manager.getCurrentAudioDevice(), device);
}

TEST_F (DeviceChosenAgain, TheTypeShownOpensTheDevicesItHadRatherThanItsDefaults)
{
    auto setup = manager.getAudioDeviceSetup();
    setup.outputDeviceName = "Other Out";
    ASSERT_TRUE (manager.setAudioDeviceSetup (setup, true).isEmpty());
    manager.closeAudioDevice();

    chooseFromMenu (*selector->getDeviceTypeBox(), "Fake", [this] { return hasDevice(); });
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
        chooseFromMenu (*box, c.item, [this] { return hasDevice(); });
        ASSERT_NE (manager.getCurrentAudioDevice(), nullptr);
        EXPECT_EQ (manager.getAudioDeviceSetup().outputDeviceName, c.output);
        EXPECT_EQ (manager.getAudioDeviceSetup().inputDeviceName, c.inputName);
    }

    // With a device open, "No Device" in one box is the user's choice.
    chooseFromMenu (*selector->getSettingsPanel()->getInputDeviceBox(), "No Device",
                    [this] { return manager.getAudioDeviceSetup().inputDeviceName.isEmpty(); });
    EXPECT_EQ (manager.getAudioDeviceSetup().inputDeviceName, "");
    EXPECT_EQ (manager.getAudioDeviceSetup().outputDeviceName, "Other Out");
}

// The type chosen again opens its devices; where they do not open (a JACK
// server that went away between the scan and the open), the user is told
// as when a device picked in the panel does not open, and the page shows
// no device.
TEST_F (DeviceChosenAgain, TheTypeShownWhoseDevicesDoNotOpenShowsTheError)
{
    dynamic_cast<FakeDeviceType*> (manager.getAvailableDeviceTypes()[0])->forbiddenRate =
        manager.getAudioDeviceSetup().sampleRate;

    chooseFromMenu (*selector->getDeviceTypeBox(), "Fake",
                    [] { return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()); });
    auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getName(), "Error when trying to open audio device!");
    EXPECT_EQ (manager.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (selector->getSettingsPanel()->getOutputDeviceBox()->getText(), "No Device");
    alert->exitModalState (0);
    pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; });
}
} // namespace
