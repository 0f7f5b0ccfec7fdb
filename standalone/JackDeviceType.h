#pragma once

#include "standalone/JackThread.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

// JUCE's JACK device type, with a word to its owner before each change of
// the device list reaches the type's other listeners. Listing the ports and
// the names are JUCE's own; its devices are JUCE's, made only once opened
// (DeferredJackDevice).
//
// Every call into JUCE's JACK code, and so into libjack, runs on the JACK
// thread (JackThread): a server that never answers holds that thread, never
// the message thread. JUCE's devices tell there that their connections
// changed, or that their server went away (JUCE's type then lists nothing);
// this type hears it there, has its devices read again what they show, and
// tells its own listeners on the message thread.
//
// A scan touches the JACK library only when it may find something, and
// never holds the message thread for long:
// - with no socket to connect to of a server the loaded JACK library
//   reaches (JackServerSocket) it lists nothing and opens no client:
//   jackd 2's libjack's first client of a process starts a thread that may
//   outlive what it uses on a busy machine;
// - otherwise JUCE's type scans on the JACK thread, through a live device's
//   client or else one of its own, and the scan waits for it at most
//   scanWait. A scan still running then keeps the list of the last one,
//   and tells the listeners of its list once it ends.
// A type told to hold its scans lists nothing without looking.
//
// Threads: message thread, like every device type, but for what is marked
// as the JACK thread's. Work, shared with the JACK thread's jobs, is the
// JACK thread's alone; it outlives this type for as long as a job holds it.
class JackDeviceType : public juce::AudioIODeviceType
{
public:
    // Called on the message thread with this type before the type's
    // listeners are told that its device list changed.
    using ListChangeNotice = std::function<void (juce::AudioIODeviceType& type)>;

    // The longest a scan waits for the JACK thread to list the ports.
    static constexpr std::chrono::seconds scanWait { 3 };
    // The longest the type's end waits for the JACK thread to let its
    // devices and clients go: longer than a quit may take, after which the
    // program ends anyway (QuitDeadline).
    static constexpr std::chrono::seconds leaveWait { 10 };

    // What the JACK thread works with: JUCE's type, and the devices' word
    // that they may have changed, each asked before the listeners are told.
    struct Work
    {
        std::unique_ptr<juce::AudioIODeviceType> type;
        std::map<const void*, std::function<void()>> watchers;
    };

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

    // For DeferredJackDevice: runs the job on the JACK thread.
    void post (std::function<void (Work& work)> job);
    // Tells the owner and the listeners that a device changed as a list
    // change does (one that failed to open, for one).
    void tellListChanged();

private:
    struct Scan;
    struct Shared;

    void scanWaiting (std::chrono::milliseconds wait);
    void startScan();
    // Whether no scan runs, waiting at most so long for one that does.
    bool scanEnded (std::chrono::milliseconds wait);
    void lateScanEnded();
    void takeNames (const juce::StringArray& inputs, const juce::StringArray& outputs);

    JackThread thread;
    std::shared_ptr<Shared> shared;
    const ListChangeNotice listChangeNotice;
    juce::StringArray inputNames, outputNames;
    std::shared_ptr<Scan> scan;
    bool scansHeld = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (JackDeviceType)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JackDeviceType)
};
