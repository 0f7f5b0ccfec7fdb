/*
 * Takes pictures of the audio device page with fake device types, so the result does not depend on
 * the machine's audio hardware. One shows the page with an open device and a selected channel row,
 * the other the page while a manager is still looking for its devices. In both, the types are put
 * into the manager before the selector is built on it.
 */
#include "framework/ui/devices/AudioDeviceSelectorComponent.h"
#include "framework/ui/devices/ChannelSelectorListBox.h"

#include "tests/framework/ui/ScreenshotBoard.h"
#include "tests/framework/ui/devices/FakeDeviceType.h"
#include "tests/framework/ui/devices/LookingDeviceManager.h"

namespace
{
class DeviceSelectorScreenshots : public ScreenshotTest
{
protected:
    juce::AudioDeviceManager manager;
};
} // namespace

TEST_F (DeviceSelectorScreenshots, TwoTypesStereoPairs)
{
    useFakeTypes (manager, 2);
    ScreenshotBoard board;
    board.setSize (600, 560);
    // Allows up to two inputs and three outputs with no minimum, lists MIDI inputs but no MIDI
    // output, shows channels as pairs and leaves the advanced settings visible.
    wex::AudioDeviceSelectorComponent selector (manager, 0, 2, 0, 3, true, false, true, false);
    selector.setBounds (0, 0, 600, 560);
    board.addAndMakeVisible (selector);
    openWindow (board);
    auto& list = *selector.getSettingsPanel()->getOutputChannelList();
    ASSERT_TRUE (focus (list));
    list.selectRow (1);
    // The condition is never met, so this runs messages for the whole time limit and lets the
    // focus and selection settle before the picture.
    pumpUntil ([] { return false; }, 100);
    shoot (board, "device-selector");
}

// The page while the manager still looks for the devices the user chose.
TEST_F (DeviceSelectorScreenshots, LookingForDevices)
{
    LookingDeviceManager looking;
    useFakeTypes (looking, 2);
    // With a device still open the boxes would show its name and not that the manager is looking.
    looking.closeAudioDevice();
    ScreenshotBoard board;
    board.setSize (600, 400);
    wex::AudioDeviceSelectorComponent selector (looking, 0, 2, 0, 3, true, false, true, false);
    selector.setBounds (0, 0, 600, 400);
    board.addAndMakeVisible (selector);
    openWindow (board);
    shoot (board, "device-selector-looking");
}
