#include "standalone/JackDeviceType.h"

#include "standalone/DeferredJackDevice.h"

JackDeviceType::JackDeviceType (std::unique_ptr<juce::AudioIODeviceType> jackType, ListChangeNotice beforeListChange)
    : juce::AudioIODeviceType ("JACK"),
      type (std::move (jackType)),
      listChangeNotice (std::move (beforeListChange))
{
    jassert (type != nullptr);
    type->addListener (this);
}

JackDeviceType::~JackDeviceType()
{
    type->removeListener (this);
}

void JackDeviceType::scanForDevices()
{
    type->scanForDevices();
}
juce::StringArray JackDeviceType::getDeviceNames (bool wantInputNames) const
{
    return type->getDeviceNames (wantInputNames);
}
int JackDeviceType::getDefaultDeviceIndex (bool forInput) const
{
    return type->getDefaultDeviceIndex (forInput);
}
int JackDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const
{
    auto* deferred = dynamic_cast<DeferredJackDevice*> (device);
    if (deferred == nullptr)
        return type->getIndexOfDevice (device, asInput);
    return asInput ? getDeviceNames (true).indexOf (deferred->inputName)
                   : getDeviceNames (false).indexOf (deferred->outputName);
}
bool JackDeviceType::hasSeparateInputsAndOutputs() const
{
    return type->hasSeparateInputsAndOutputs();
}

juce::AudioIODevice* JackDeviceType::createDevice (const juce::String& outputDeviceName,
                                                   const juce::String& inputDeviceName)
{
    if (! getDeviceNames (false).contains (outputDeviceName) && ! getDeviceNames (true).contains (inputDeviceName))
        return nullptr;
    return new DeferredJackDevice (*type, outputDeviceName, inputDeviceName);
}

void JackDeviceType::audioDeviceListChanged()
{
    if (listChangeNotice)
        listChangeNotice (*this);
    callDeviceChangeListeners();
}
