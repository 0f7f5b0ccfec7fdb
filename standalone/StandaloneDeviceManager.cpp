#include "standalone/StandaloneDeviceManager.h"

#include "standalone/JackTransportDeviceType.h"

void StandaloneDeviceManager::createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    const auto first = types.size();
    juce::AudioDeviceManager::createAudioDeviceTypes (types);

    for (int i = first; i < types.size(); ++i)
    {
        if (types[i]->getTypeName() != "JACK")
            continue;

        std::unique_ptr<juce::AudioIODeviceType> jack (types.removeAndReturn (i));
        types.insert (i, new JackTransportDeviceType (std::move (jack), [this] (juce::AudioIODevice& gone)
                                                      { closeDeviceOfGoneServer (gone); }));
    }
}

void StandaloneDeviceManager::closeDeviceOfGoneServer (juce::AudioIODevice& device)
{
    if (getCurrentAudioDevice() == &device)
        closeAudioDevice();
}
