#include "standalone/JackDeviceType.h"

#include "standalone/DeferredJackDevice.h"
#include "standalone/JackServerSocket.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

// Shared by the message thread and one scan thread; `lock` guards the rest.
struct JackDeviceType::Scan
{
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    // Posted to the message thread once the scan ends, if set by then.
    std::function<void()> whenLate;
    // JUCE's type, once the type that owned it is gone.
    std::unique_ptr<juce::AudioIODeviceType> orphan;
};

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
    if (scan == nullptr)
        return;
    // The scan thread may be blocked in libjack for good: it is not waited
    // for, and deletes JUCE's type itself when it ends.
    const std::lock_guard<std::mutex> scope (scan->lock);
    scan->whenLate = nullptr;
    if (! scan->done)
        scan->orphan = std::move (type);
}

void JackDeviceType::scanForDevices()
{
    scanWaiting (scanWait);
}

void JackDeviceType::scanWaiting (std::chrono::milliseconds wait)
{
    // A scan that ends late tells of its list itself.
    if (! scanEnded (std::chrono::milliseconds (0)))
        return;
    if (scansHeld || ! jackserversocket::mayRun())
    {
        inputNames.clear();
        outputNames.clear();
        return;
    }
    if (liveDevices > 0)
    {
        type->scanForDevices();
        takeNames();
        return;
    }
    startScan();
    if (scanEnded (wait))
        takeNames();
}

void JackDeviceType::startScan()
{
    scan = std::make_shared<Scan>();
    std::thread (
        [state = scan, jackType = type.get()]
        {
            jackType->scanForDevices();
            std::function<void()> late;
            std::unique_ptr<juce::AudioIODeviceType> orphan;
            {
                const std::lock_guard<std::mutex> scope (state->lock);
                state->done = true;
                late = std::move (state->whenLate);
                orphan = std::move (state->orphan);
            }
            state->ended.notify_all();
            if (late)
                juce::MessageManager::callAsync (std::move (late));
        })
        .detach();
}

bool JackDeviceType::scanEnded (std::chrono::milliseconds wait)
{
    if (scan == nullptr)
        return true;
    std::unique_lock<std::mutex> scope (scan->lock);
    if (! scan->ended.wait_for (scope, wait, [this] { return scan->done; }))
    {
        if (! scan->whenLate)
            scan->whenLate = [self = juce::WeakReference<JackDeviceType> (this)]
            {
                if (auto* jackType = self.get())
                    jackType->lateScanEnded();
            };
        return false;
    }
    scope.unlock();
    scan.reset();
    return true;
}

void JackDeviceType::lateScanEnded()
{
    if (! scanEnded (std::chrono::milliseconds (0)))
        return;
    takeNames();
    tellListChanged();
}

void JackDeviceType::takeNames()
{
    inputNames = type->getDeviceNames (true);
    outputNames = type->getDeviceNames (false);
}

juce::StringArray JackDeviceType::getDeviceNames (bool wantInputNames) const
{
    return wantInputNames ? inputNames : outputNames;
}

int JackDeviceType::getDefaultDeviceIndex (bool) const
{
    // JUCE's JACK type: the first of its clients.
    return 0;
}

int JackDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const
{
    auto* deferred = dynamic_cast<DeferredJackDevice*> (device);
    if (deferred == nullptr)
        return -1;
    return asInput ? inputNames.indexOf (deferred->inputName) : outputNames.indexOf (deferred->outputName);
}

bool JackDeviceType::hasSeparateInputsAndOutputs() const
{
    return true;
}

juce::AudioIODevice* JackDeviceType::createDevice (const juce::String& outputDeviceName,
                                                   const juce::String& inputDeviceName)
{
    if (! outputNames.contains (outputDeviceName) && ! inputNames.contains (inputDeviceName))
        return nullptr;
    return new DeferredJackDevice (*this, outputDeviceName, inputDeviceName);
}

juce::AudioIODevice* JackDeviceType::makeJuceDevice (const juce::String& outputDeviceName,
                                                     const juce::String& inputDeviceName)
{
    if (! scanEnded (std::chrono::milliseconds (0)))
        return nullptr;
    auto* device = type->createDevice (outputDeviceName, inputDeviceName);
    if (device != nullptr)
        ++liveDevices;
    return device;
}

void JackDeviceType::audioDeviceListChanged()
{
    // JUCE's type scanned again itself, its device's server gone.
    takeNames();
    tellListChanged();
}

void JackDeviceType::tellListChanged()
{
    if (listChangeNotice)
        listChangeNotice (*this);
    callDeviceChangeListeners();
}
