#include "standalone/StandaloneDeviceManager.h"

#include "standalone/JackDeviceType.h"

#include <utility>

StandaloneDeviceManager::StandaloneDeviceManager()
{
    juce::OwnedArray<juce::AudioIODeviceType> types;
    createAudioDeviceTypes (types);
    while (! types.isEmpty())
        addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (types.removeAndReturn (0)));
}

void StandaloneDeviceManager::setDeviceLostNotice (DeviceLostNotice notice)
{
    deviceLostNotice = std::move (notice);
}

void StandaloneDeviceManager::createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    const auto first = types.size();
    juce::AudioDeviceManager::createAudioDeviceTypes (types);

    for (int i = first; i < types.size(); ++i)
    {
        if (types[i]->getTypeName() != "JACK")
            continue;

        std::unique_ptr<juce::AudioIODeviceType> jack (types.removeAndReturn (i));
        types.insert (i, new JackDeviceType (std::move (jack), [this] (juce::AudioIODeviceType& jackType)
                                             { closeDeviceThatLeft (jackType); }));
    }
}

void StandaloneDeviceManager::closeDeviceThatLeft (juce::AudioIODeviceType& jack)
{
    auto* device = getCurrentAudioDevice();
    if (device == nullptr || device->getTypeName() != jack.getTypeName())
        return;

    // JUCE's manager looks the device up by name; a device that closed itself
    // (its server went away and came back before the type looked again) is
    // lost as well.
    const auto listed = jack.getDeviceNames (false).contains (device->getName())
                        || jack.getDeviceNames (true).contains (device->getName());
    if (listed && device->isOpen())
        return;

    const auto reason = device->getLastError();
    closeAudioDevice();
    if (deviceLostNotice)
        deviceLostNotice (reason);
}
