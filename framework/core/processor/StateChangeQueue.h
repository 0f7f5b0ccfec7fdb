#pragma once

#include "framework/core/processor/PluginCore.h"

#include <juce_events/juce_events.h>

#include <mutex>

// Carries a host state received on a thread other than the message thread
// over to the message thread. Only the newest state waits: a later one
// replaces it, so two states set before the message loop runs apply once,
// the second.
//
// Threads: post() may be called from any thread; it copies the bytes under
// the lock and triggers the update. handleAsyncUpdate() runs on the message
// thread and applies the copy with the lock held, so a state posted during
// the apply waits for the next update instead of being freed under it.
class PluginCore::StateChangeQueue : public juce::AsyncUpdater
{
public:
    explicit StateChangeQueue (PluginCore& core);
    ~StateChangeQueue() override;

    void post (const void* data, int size);
    void handleAsyncUpdate() override;

private:
    void release() noexcept;

    PluginCore& core;
    std::mutex lock;
    void* pending = nullptr;
    int pendingSize = 0;

    JUCE_DECLARE_NON_COPYABLE (StateChangeQueue)
};
