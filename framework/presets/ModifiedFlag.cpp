/*
 * Holds an atomic flag and triggers its owner when setModified() changes the value, not when it
 * repeats it.
 */
#include "framework/presets/ModifiedFlag.h"

ModifiedFlag::ModifiedFlag (AsyncBroadcaster& ownerToRaise)
    : owner (ownerToRaise)
{
}

bool ModifiedFlag::isModified() const noexcept
{
    return modified.load();
}

void ModifiedFlag::setModified (bool isNowModified) noexcept
{
    if (modified.load() == isNowModified)
        return;

    // Stored before the trigger, so that whatever the trigger sets off can read the new value.
    modified.store (isNowModified);
    std::atomic_thread_fence (std::memory_order_seq_cst);
    owner.trigger();
}
