#pragma once

#include "framework/ui/devices/DeviceChoiceKeeper.h"

#include <juce_audio_devices/juce_audio_devices.h>

// A manager that keeps a choice of devices while told to look for them,
// and counts what the Devices page tells it.
class LookingDeviceManager : public juce::AudioDeviceManager, public wex::DeviceChoiceKeeper
{
public:
    void typeChosen() override { ++typesChosen; }
    void devicesChosen (const juce::String& outputName, const juce::String& inputName) override
    {
        devicesChosenLast = { outputName, inputName };
        looking = false;
        sendChangeMessage();
    }
    void devicesLookedFor() override { ++devicesLooked; }
    bool isLookingForDevicesOf (const juce::String&) const override { return looking; }

    bool looking = true;
    int typesChosen = 0;
    int devicesLooked = 0;
    juce::StringArray devicesChosenLast;
};
