/*
 * Keeps the message thread's own copy of the device names, filled by jobs that run JUCE's type on
 * the JACK thread. A scan posts a job with a shared record and waits on it for a limited time; if
 * the job has not ended by then, the record gets a callback that brings the result in later by
 * message. Changes that JUCE's type reports come through Shared instead, which reads the names on
 * the JACK thread and sends them over.
 */
#include "standalone/JackDeviceType.h"

#include "standalone/DeferredJackDevice.h"
#include "standalone/JackServerSocket.h"

#include <condition_variable>
#include <mutex>
#include <utility>

// A scan the message thread waits for a while. `lock` guards the rest,
// written by the JACK thread until `done`.
struct JackDeviceType::Scan
{
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    juce::StringArray inputs, outputs;
    // Posted to the message thread once the scan ends, if set by then.
    std::function<void()> whenLate;
};

// The JACK thread's: JUCE's type and the listener it tells there. `owner`
// is only copied there, and read on the message thread.
struct JackDeviceType::Shared : juce::AudioIODeviceType::Listener
{
    Work work;
    juce::WeakReference<JackDeviceType> owner;

    // JUCE's devices changed, or their server went away.
    void audioDeviceListChanged() override
    {
        // The watchers are called first and on this thread, so that the devices hear of the change
        // before the message below is posted.
        for (auto& watcher : work.watchers)
            watcher.second();
        juce::MessageManager::callAsync (
            [self = owner, inputs = work.type->getDeviceNames (true), outputs = work.type->getDeviceNames (false)]
            {
                if (auto* type = self.get())
                {
                    type->takeNames (inputs, outputs);
                    type->tellListChanged();
                }
            });
    }
};

JackDeviceType::JackDeviceType (std::unique_ptr<juce::AudioIODeviceType> jackType, ListChangeNotice beforeListChange)
    : juce::AudioIODeviceType ("JACK"),
      shared (std::make_shared<Shared>()),
      listChangeNotice (std::move (beforeListChange))
{
    jassert (jackType != nullptr);
    shared->owner = this;
    shared->work.type = std::move (jackType);
    // The raw pointer is enough: post() keeps a reference to Shared inside each job, so it lives
    // while the job runs.
    post ([state = shared.get()] (Work& work) { work.type->addListener (state); });
}

JackDeviceType::~JackDeviceType()
{
    // With the callback cleared under the lock, a scan that ends from now on posts no message for
    // a type that is going.
    if (scan != nullptr)
    {
        const std::lock_guard<std::mutex> scope (scan->lock);
        scan->whenLate = nullptr;
    }
    // JUCE's type is reset within the job, so that it is deleted on the JACK thread and not
    // wherever the last reference to Shared goes.
    post (
        [state = shared.get()] (Work& work)
        {
            work.type->removeListener (state);
            work.type.reset();
        });
    // A JACK thread blocked in libjack for good is left to it.
    thread.drained (leaveWait);
}

void JackDeviceType::post (std::function<void (Work& work)> job)
{
    thread.post ([state = shared, job = std::move (job)] { job (state->work); });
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
    startScan();
    // On a timeout the names of the last scan stay and the late callback is set; with a wait of 0
    // this happens unless the job has already ended.
    scanEnded (wait);
}

void JackDeviceType::startScan()
{
    scan = std::make_shared<Scan>();
    post (
        [state = scan] (Work& work)
        {
            work.type->scanForDevices();
            std::function<void()> late;
            {
                // Names, `done` and the callback change hands under one lock: a waiter either sees
                // `done` or has set its callback before it is taken here. Without a callback
                // nothing is posted, as the waiter takes the names itself.
                const std::lock_guard<std::mutex> scope (state->lock);
                state->inputs = work.type->getDeviceNames (true);
                state->outputs = work.type->getDeviceNames (false);
                state->done = true;
                late = std::move (state->whenLate);
            }
            state->ended.notify_all();
            if (late)
                juce::MessageManager::callAsync (std::move (late));
        });
}

bool JackDeviceType::scanEnded (std::chrono::milliseconds wait)
{
    if (scan == nullptr)
        return true;
    std::unique_lock<std::mutex> scope (scan->lock);
    // The predicate is checked before any waiting, so a wait of 0 only asks.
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
    const auto ended = std::move (scan);
    takeNames (ended->inputs, ended->outputs);
    return true;
}

void JackDeviceType::lateScanEnded()
{
    if (scan == nullptr || ! scanEnded (std::chrono::milliseconds (0)))
        return;
    tellListChanged();
}

void JackDeviceType::takeNames (const juce::StringArray& inputs, const juce::StringArray& outputs)
{
    inputNames = inputs;
    outputNames = outputs;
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
    // A name that is no longer listed gives -1, as indexOf does.
    return asInput ? inputNames.indexOf (deferred->inputName) : outputNames.indexOf (deferred->outputName);
}

bool JackDeviceType::hasSeparateInputsAndOutputs() const
{
    return true;
}

juce::AudioIODevice* JackDeviceType::createDevice (const juce::String& outputDeviceName,
                                                   const juce::String& inputDeviceName)
{
    // One listed name is enough; only a pair with neither listed is refused. The caller owns the
    // device returned.
    if (! outputNames.contains (outputDeviceName) && ! inputNames.contains (inputDeviceName))
        return nullptr;
    return new DeferredJackDevice (*this, outputDeviceName, inputDeviceName);
}

void JackDeviceType::tellListChanged()
{
    if (listChangeNotice)
        listChangeNotice (*this);
    callDeviceChangeListeners();
}
