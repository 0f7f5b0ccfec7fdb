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
    release();
}

void PluginCore::StateChangeQueue::release() noexcept
{
    freeAligned (pending);
    pending = nullptr;
    pendingSize = 0;
}

void PluginCore::StateChangeQueue::post (const void* data, int size)
{
    if (data == nullptr || size <= 0)
        return;

    {
        const std::lock_guard<std::mutex> scope (lock);
        release();
        pending = allocateAligned (static_cast<std::size_t> (size));
        if (pending == nullptr)
            throw std::bad_alloc();
        std::memcpy (pending, data, static_cast<std::size_t> (size));
        pendingSize = size;
    }
    triggerAsyncUpdate();
}

void PluginCore::StateChangeQueue::handleAsyncUpdate()
{
    const std::lock_guard<std::mutex> scope (lock);
    if (pending == nullptr)
        return;

    core.applyState (pending, pendingSize);
    release();
}
