#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace wex
{
// What the device settings may change: the manager, and the channel limits
// and pairing the selector was made with.
struct AudioDeviceSetupDetails
{
    juce::AudioDeviceManager* manager = nullptr;
    int minNumInputChannels = 0;
    int maxNumInputChannels = 0;
    int minNumOutputChannels = 0;
    int maxNumOutputChannels = 0;
    bool useStereoPairs = false;
};
}
