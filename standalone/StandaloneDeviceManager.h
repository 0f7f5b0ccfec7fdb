#pragma once

#include "framework/ui/devices/DeviceChoiceKeeper.h"
#include "standalone/JackWish.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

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
// of its own that a busy machine may crash.
//
// A choice of JACK that JACK's type does not list when it is made (the
// stored setup at the start, the type picked by the user or the program, or
// JACK's devices picked on the Devices page) waits (JackWish): a server slow
// to answer, one that refused the scan's client once or whose scan found
// nothing is not waited for, and the manager opens the choice once a scan
// lists it, unless the user chose otherwise meanwhile; a device menu the
// user opens on JACK that lists nothing is looked for the same way, to be
// listed rather than opened. A change of type,
// setup or device from what the choice left is the user's; so is what the
// Devices page tells (wex::DeviceChoiceKeeper), which also shows that the
// manager is still looking.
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
class StandaloneDeviceManager final : public juce::AudioDeviceManager,
                                      public wex::DeviceChoiceKeeper,
                                      private juce::ChangeListener,
                                      private juce::Timer
{
public:
    // Called on the message thread with the lost device's last error, once
    // the manager has closed it.
    using DeviceLostNotice = std::function<void (const juce::String& reason)>;

    // Makes the device types, without scanning them yet. JUCE's manager,
    // left to make them itself, scans every type twice in a row, and each
    // scan of JACK's registers a client of its own with the server.
    StandaloneDeviceManager();
    ~StandaloneDeviceManager() override;

    void setDeviceLostNotice (DeviceLostNotice notice);

    // JUCE's initialise with the stored setup (none when null), falling
    // back to the default device; the error it gives.
    juce::String start (int inputChannels, int outputChannels, const juce::XmlElement* storedSetup);

    void createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types) override;

    void typeChosen() override;
    void devicesChosen (const juce::String& outputName, const juce::String& inputName) override;
    void devicesLookedFor() override;
    bool isLookingForDevicesOf (const juce::String& typeName) const override;

private:
    // A choice of JACK waiting for JACK's devices.
    struct Wanted
    {
        // The start's request, asked again; null for a choice of devices.
        struct Start
        {
            int inputChannels = 0, outputChannels = 0;
            std::unique_ptr<juce::XmlElement> storedSetup;
        };
        std::unique_ptr<Start> start;
        // JACK's devices, or its default ones where both are empty.
        juce::String outputName, inputName;
        // Only looked for, to be listed on the Devices page, not opened.
        bool listOnly = false;
        // What the choice left, which only the user changes meanwhile.
        juce::String type;
        AudioDeviceSetup setup;
        bool hadDevice = false;
    };

    void want (std::unique_ptr<Wanted> choice);
    void drop();
    bool isOnJack();
    bool listsWanted() const;
    void openWanted();
    void perform (JackWish::Effects effects);
    void noticeChange();
    void changeListenerCallback (juce::ChangeBroadcaster*) override { noticeChange(); }
    void timerCallback() override;
    void jackListChanged (juce::AudioIODeviceType& jack);
    void closeDeviceThatLeft (juce::AudioIODeviceType& jack);

    DeviceLostNotice deviceLostNotice;
    JackDeviceType* jackType = nullptr;
    JackWish wish;
    std::unique_ptr<Wanted> wanted;
    // The type at the last change heard of: a change to JACK that opened
    // nothing is a choice of JACK.
    juce::String typeSeen;
};
