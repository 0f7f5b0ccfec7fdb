#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

class JackDeviceType;

// JUCE's device manager with JUCE's device types in JUCE's order; the JACK
// type tells this manager of a changed device list before anyone else
// (JackDeviceType).
//
// At the start JACK is looked at only where the stored setup names it, or
// no setup is stored (JACK is then the default where a server runs): a
// program set up for ALSA opens no JACK client, whose library starts threads
// of its own that a busy machine may crash. A JACK server slow to list its
// devices at the start is not waited for: the manager starts without them,
// and starts again as it was asked to once they are listed, unless the
// setup has changed meanwhile.
//
// A JACK device whose server went away closes itself, and the manager then
// stays without a device until the user picks one: JUCE would open the
// stored setup or another type's default device in its place, a choice the
// user did not make. The setup keeps the JACK device, so a later start finds
// the server again. The owner is told why the device was lost.
//
// Threads: message thread, as JUCE's device manager.
//
// Final: the constructor calls the virtual createAudioDeviceTypes, which a
// derived class's override would not yet be there to answer.
class StandaloneDeviceManager final : public juce::AudioDeviceManager
{
public:
    // Called on the message thread with the lost device's last error, once
    // the manager has closed it.
    using DeviceLostNotice = std::function<void (const juce::String& reason)>;

    // Makes the device types, without scanning them yet. JUCE's manager,
    // left to make them itself, scans every type twice in a row, and each
    // scan of JACK's registers a client of its own with the server.
    StandaloneDeviceManager();

    void setDeviceLostNotice (DeviceLostNotice notice);

    // JUCE's initialise with the stored setup (none when null), falling
    // back to the default device; the error it gives.
    juce::String start (int inputChannels, int outputChannels, const juce::XmlElement* storedSetup);

    void createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types) override;

private:
    struct Start
    {
        int inputChannels = 0, outputChannels = 0;
        std::unique_ptr<juce::XmlElement> storedSetup;
        // What the start left, which only the start waiting may change.
        juce::String type;
        AudioDeviceSetup setup;
    };

    void jackListChanged (juce::AudioIODeviceType& jack);
    void closeDeviceThatLeft (juce::AudioIODeviceType& jack);

    DeviceLostNotice deviceLostNotice;
    JackDeviceType* jackType = nullptr;
    // A start still waiting for JACK's devices.
    std::unique_ptr<Start> waitingStart;
};
