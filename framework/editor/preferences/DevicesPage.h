#pragma once

#include <functional>

namespace juce
{
class Component;
}
class StandaloneDevices;

// The "Devices" page of the standalone program: the device selector on the
// main window's device manager, offering the processor's input and output
// channels as stereo pairs, MIDI inputs and no MIDI output, with every
// option in view. The selector changes the devices itself; the main window
// stores the setup. The devices must outlive the pages the factory builds.
std::function<juce::Component*()> makeDevicesPreferencesPageFactory (StandaloneDevices* devices);
