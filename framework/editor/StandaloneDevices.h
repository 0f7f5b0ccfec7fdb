#pragma once

#include "framework/core/util/ProcessWidePointer.h"

#include <juce_audio_devices/juce_audio_devices.h>

class PluginCore;

// The standalone program's audio devices as the editor sees them: the main
// window's device manager, and the processor it plays, whose channel counts
// the device settings offer. The main window publishes itself through
// ProcessWidePointer<StandaloneDevices>; in the plug-in nothing is
// published, and the device settings are absent.
//
// Threads: message thread only.
class StandaloneDevices
{
public:
    virtual ~StandaloneDevices() = default;

    virtual juce::AudioDeviceManager& getDeviceManager() = 0;
    // Null when the processor could not be made.
    virtual PluginCore* getProcessor() = 0;
};
