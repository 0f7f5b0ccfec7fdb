#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <chrono>
#include <functional>
#include <memory>

// JUCE's JACK device type, with a word to its owner before each change of
// the device list reaches the type's other listeners. Listing the ports and
// the names are JUCE's own; its devices are JUCE's, made only once used for
// more than their sample rates (DeferredJackDevice).
//
// JUCE's JACK device closes itself on the message thread when its server
// goes away, and its type then scans again and tells its listeners. A
// device manager told so replaces a device that left the list with the
// stored setup or else another type's default device: the owner hears of it
// first, and can close the device itself.
//
// A scan touches the JACK library only when it may find something, and
// never waits on a server for long:
// - with no socket to connect to of a server the loaded JACK library
//   reaches (JackServerSocket) it lists nothing and opens no client:
//   jackd 2's libjack's first client of a process starts a thread that may
//   outlive what it uses on a busy machine;
// - with a device of this type alive, JUCE lists the ports through the
//   device's client;
// - otherwise JUCE opens a client of its own to list them, and closes it
//   again, which waits on the server: that runs on a thread of its own, and
//   the scan waits for it at most scanWait. A scan still running then keeps
//   the list of the last one, and tells the listeners of its list once it
//   ends; until then it holds JUCE's type, and a device asks for it in vain.
// A type told to hold its scans lists nothing without looking.
//
// Threads: message thread only, like every device type, but for the scan
// thread, which alone uses JUCE's type while it runs (made, started and
// waited for on the message thread, and handed JUCE's type to delete if
// this goes first).
class JackDeviceType : public juce::AudioIODeviceType, private juce::AudioIODeviceType::Listener
{
public:
    // Called on the message thread with this type before the type's
    // listeners are told that its device list changed.
    using ListChangeNotice = std::function<void (juce::AudioIODeviceType& type)>;

    // The longest a scan waits for a client of its own to list the ports.
    static constexpr std::chrono::seconds scanWait { 3 };

    // Wraps JUCE's JACK type (AudioIODeviceType::createAudioIODeviceType_JACK).
    explicit JackDeviceType (std::unique_ptr<juce::AudioIODeviceType> jackType, ListChangeNotice beforeListChange = {});
    ~JackDeviceType() override;

    // While held, scans list nothing and touch no JACK library.
    void holdScans (bool held) noexcept { scansHeld = held; }
    // Whether a scan still runs, to tell of its list once it ends.
    bool isScanning() { return ! scanEnded (std::chrono::milliseconds (0)); }

    void scanForDevices() override;
    // A scan as scanForDevices starts it, without waiting for it: one that
    // has not ended on return tells the listeners of its list once it ends.
    void scanWithoutWaiting() { scanWaiting (std::chrono::milliseconds (0)); }
    juce::StringArray getDeviceNames (bool wantInputNames) const override;
    int getDefaultDeviceIndex (bool forInput) const override;
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override;
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName,
                                       const juce::String& inputDeviceName) override;

    // For DeferredJackDevice: JUCE's device of those names, or null when
    // JUCE's type does not list them or a scan still holds it; and word
    // that such a device is gone.
    juce::AudioIODevice* makeJuceDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName);
    void juceDeviceGone() noexcept { --liveDevices; }

private:
    struct Scan;

    void audioDeviceListChanged() override;
    void scanWaiting (std::chrono::milliseconds wait);
    void tellListChanged();
    void takeNames();
    void startScan();
    // Whether no scan thread holds JUCE's type, waiting at most so long for
    // one that does.
    bool scanEnded (std::chrono::milliseconds wait);
    void lateScanEnded();

    std::unique_ptr<juce::AudioIODeviceType> type;
    const ListChangeNotice listChangeNotice;
    juce::StringArray inputNames, outputNames;
    std::shared_ptr<Scan> scan;
    int liveDevices = 0;
    bool scansHeld = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (JackDeviceType)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JackDeviceType)
};
