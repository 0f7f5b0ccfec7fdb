/*
 * Wraps another device type and puts a transport-reading wrapper around each device it creates.
 * Scans and names are forwarded, and list changes of the inner type reach this type's listeners
 * through its own listener registration. A device that loses its server calls back into this type,
 * which tells the owner before it scans again.
 */
#include "standalone/JackTransportDeviceType.h"

#include "standalone/JackTransportDevice.h"

JackTransportDeviceType::JackTransportDeviceType (std::unique_ptr<juce::AudioIODeviceType> jackType,
                                                  ServerGoneNotice onServerGone)
    : juce::AudioIODeviceType ("JACK"),
      type (std::move (jackType)),
      serverGoneNotice (std::move (onServerGone))
{
    jassert (type != nullptr);
    type->addListener (this);
}

JackTransportDeviceType::~JackTransportDeviceType()
{
    // Unregistered while the inner type still exists; the member is destroyed only after this
    // body.
    type->removeListener (this);
}

void JackTransportDeviceType::scanForDevices()
{
    type->scanForDevices();
}
juce::StringArray JackTransportDeviceType::getDeviceNames (bool wantInputNames) const
{
    return type->getDeviceNames (wantInputNames);
}
int JackTransportDeviceType::getDefaultDeviceIndex (bool forInput) const
{
    return type->getDefaultDeviceIndex (forInput);
}
bool JackTransportDeviceType::hasSeparateInputsAndOutputs() const
{
    return type->hasSeparateInputsAndOutputs();
}

int JackTransportDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const
{
    // The inner type knows only its own devices, so the wrapper is opened up first. Null or a
    // device of another class gives -1.
    if (auto* transportDevice = dynamic_cast<JackTransportDevice*> (device))
        return type->getIndexOfDevice (&transportDevice->getJackDevice(), asInput);
    return -1;
}

juce::AudioIODevice* JackTransportDeviceType::createDevice (const juce::String& outputDeviceName,
                                                            const juce::String& inputDeviceName)
{
    std::unique_ptr<juce::AudioIODevice> device (type->createDevice (outputDeviceName, inputDeviceName));
    if (device == nullptr)
        return nullptr;
    // The caller owns the returned device. Its notice captures this type by raw pointer, so the
    // type must still exist whenever that notice runs.
    return new JackTransportDevice (std::move (device), [this] (JackTransportDevice& gone) { serverWentAway (gone); });
}

void JackTransportDeviceType::audioDeviceListChanged()
{
    callDeviceChangeListeners();
}

void JackTransportDeviceType::serverWentAway (juce::AudioIODevice& device)
{
    // The owner may delete the device here, so `device` must not be used afterwards.
    if (serverGoneNotice)
        serverGoneNotice (device);
    scanForDevices();
    callDeviceChangeListeners();
}
