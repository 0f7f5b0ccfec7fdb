#pragma once

#include "framework/core/processor/PluginCore.h"
#include "framework/core/processor/PendingParameterValues.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <mutex>
#include <vector>

// Carries a host state received on a thread other than the message thread
// over to the message thread. Only the newest state waits: a later one
// replaces it, so two states set before the message loop runs apply once,
// the second. A state refused on arrival (a damaged one) never waits: the
// last good state, waiting or applied, stays what the host reads back, and
// the message thread only shows why the state was refused.
//
// Until the message thread has applied it, the waiting state is what the
// host sees: copyPending gives its bytes back unchanged, and the parameter
// values it will give read through values(). A host that restores a state
// and at once saves its project or reads its parameters would otherwise
// get the old ones.
//
// Threads: post() and refuse() may be called from any thread; they copy
// the bytes or the reason under the lock and trigger the update. handleAsyncUpdate() runs on the message
// thread and applies a shared reference to the copy without the lock, so
// that a host thread asking for its state never waits for a whole apply
// (which calls back into the host); a state posted meanwhile replaces the
// reference, not the bytes being applied, and gets its own update.
// values() is lock-free for any thread.
class PluginCore::StateChangeQueue : public juce::AsyncUpdater
{
public:
    explicit StateChangeQueue (PluginCore& core);
    ~StateChangeQueue() override;

    // stateValues: what the state will set each parameter to.
    void post (const void* data, int size, const std::vector<float>& stateValues);
    // A state that will not load, for the reason given.
    void refuse (const juce::String& reason);
    // Drops a waiting state: a state applied at once on the message thread
    // is newer.
    void discard();
    // The waiting state's bytes; false when none waits.
    bool copyPending (juce::MemoryBlock& destination);

    PendingParameterValues& values() noexcept { return pendingValues; }

    void handleAsyncUpdate() override;

private:
    void finish (const std::shared_ptr<void>& applied);

    PluginCore& core;
    std::mutex lock;
    std::shared_ptr<void> pending;
    int pendingSize = 0;
    juce::String refusal;
    PendingParameterValues pendingValues;

    JUCE_DECLARE_NON_COPYABLE (StateChangeQueue)
};
