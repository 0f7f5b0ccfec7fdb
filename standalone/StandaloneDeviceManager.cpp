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
        jackType =
            new JackDeviceType (std::move (jack), [this] (juce::AudioIODeviceType& type) { jackListChanged (type); });
        types.insert (i, jackType);
    }
}

juce::String StandaloneDeviceManager::start (int inputChannels, int outputChannels, const juce::XmlElement* storedSetup)
{
    const auto type = storedSetup != nullptr ? storedSetup->getStringAttribute ("deviceType") : juce::String();
    const auto jackWanted = storedSetup == nullptr || type.isEmpty() || type == "JACK";
    if (jackType != nullptr)
        jackType->holdScans (! jackWanted);
    const auto error = initialise (inputChannels, outputChannels, storedSetup, true);
    if (jackType == nullptr)
        return error;
    jackType->holdScans (false);
    if (jackWanted && jackType->isScanning())
    {
        waitingStart = std::make_unique<Start>();
        waitingStart->inputChannels = inputChannels;
        waitingStart->outputChannels = outputChannels;
        if (storedSetup != nullptr)
            waitingStart->storedSetup = std::make_unique<juce::XmlElement> (*storedSetup);
        waitingStart->type = getCurrentAudioDeviceType();
        waitingStart->setup = getAudioDeviceSetup();
    }
    return error;
}

void StandaloneDeviceManager::jackListChanged (juce::AudioIODeviceType& jack)
{
    closeDeviceThatLeft (jack);
    const auto start = std::move (waitingStart);
    if (start != nullptr && getCurrentAudioDeviceType() == start->type && getAudioDeviceSetup() == start->setup)
        initialise (start->inputChannels, start->outputChannels, start->storedSetup.get(), true);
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
