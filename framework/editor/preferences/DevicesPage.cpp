/*
 * Captures the devices pointer and reads it only when a page is built, so each new page gets the
 * processor's channel counts of that moment.
 */
#include "framework/editor/preferences/DevicesPage.h"

#include "framework/core/processor/PluginCore.h"
#include "framework/editor/StandaloneDevices.h"
#include "framework/ui/devices/AudioDeviceSelectorComponent.h"

std::function<juce::Component*()> makeDevicesPreferencesPageFactory (StandaloneDevices* devices)
{
    return [devices]() -> juce::Component*
    {
        auto* processor = devices->getProcessor();
        // Without a processor the page is still built, with both channel ranges running from 0 to
        // 0.
        const auto inputs = processor != nullptr ? processor->getTotalNumInputChannels() : 0;
        const auto outputs = processor != nullptr ? processor->getTotalNumOutputChannels() : 0;
        return new wex::AudioDeviceSelectorComponent (devices->getDeviceManager(), 0, inputs, 0, outputs, true, false,
                                                      true, false);
    };
}
