/*
 * Hands a host state over to the message thread. post() stores a private copy and its parameter
 * values, refuse() stores a reason, and both trigger handleAsyncUpdate(), which shows the reason,
 * applies the copy and lets finish() clear it. The mutex guards the waiting state, its size and
 * the refusal, and is released while the state is applied.
 */
#include "framework/core/processor/StateChangeQueue.h"

#include "engine/FastMemory.h"

#include <cstring>
#include <new>

PluginCore::StateChangeQueue::StateChangeQueue (PluginCore& owner)
    : core (owner)
{
}

PluginCore::StateChangeQueue::~StateChangeQueue()
{
    cancelPendingUpdate();
}

void PluginCore::StateChangeQueue::post (const void* data, int size, const std::vector<float>& stateValues)
{
    if (data == nullptr || size <= 0)
        return;

    // Allocating and copying come before the lock, so a failed allocation leaves a state that
    // already waits untouched.
    std::shared_ptr<void> copy (allocateAligned (static_cast<std::size_t> (size)), freeAligned);
    if (copy == nullptr)
        throw std::bad_alloc();
    std::memcpy (copy.get(), data, static_cast<std::size_t> (size));

    {
        const std::lock_guard<std::mutex> scope (lock);
        pending = std::move (copy);
        pendingSize = size;
        pendingValues.publish (stateValues);
    }
    triggerAsyncUpdate();
}

void PluginCore::StateChangeQueue::refuse (const juce::String& reason)
{
    {
        const std::lock_guard<std::mutex> scope (lock);
        refusal = reason;
    }
    triggerAsyncUpdate();
}

void PluginCore::StateChangeQueue::discard()
{
    // An update already triggered still runs; it finds no state and returns after showing a
    // refusal, if there is one.
    const std::lock_guard<std::mutex> scope (lock);
    pending.reset();
    pendingSize = 0;
    pendingValues.withdraw();
}

bool PluginCore::StateChangeQueue::copyPending (juce::MemoryBlock& destination)
{
    const std::lock_guard<std::mutex> scope (lock);
    if (pending == nullptr)
        return false;

    destination.replaceAll (pending.get(), static_cast<std::size_t> (pendingSize));
    return true;
}

void PluginCore::StateChangeQueue::handleAsyncUpdate()
{
    std::shared_ptr<void> state;
    int size = 0;
    juce::String refused;
    {
        const std::lock_guard<std::mutex> scope (lock);
        // This second reference keeps the bytes alive if post() or discard() lets go of pending
        // during the apply.
        state = pending;
        size = pendingSize;
        std::swap (refused, refusal);
    }
    if (refused.isNotEmpty())
        core.showLoadError (refused);
    if (state == nullptr)
        return;

    try
    {
        core.applyState (state.get(), size);
    }
    catch (...)
    {
        finish (state);
        throw;
    }
    finish (state);
}

// Once the document holds the state, the host reads it from there; values
// the host set while the state waited were overwritten by the state and go
// back in. A newer state that arrived meanwhile keeps waiting.
void PluginCore::StateChangeQueue::finish (const std::shared_ptr<void>& applied)
{
    const std::lock_guard<std::mutex> scope (lock);
    // The applied block is still held here, so a newer one cannot have its address and comparing
    // pointers is enough.
    if (pending != applied)
        return;

    pendingValues.forEachHostValue ([this] (int index, float value)
                                    { core.parameterManager->setNormalized (0, index, value); });
    pendingValues.withdraw();
    pending.reset();
    pendingSize = 0;
}
