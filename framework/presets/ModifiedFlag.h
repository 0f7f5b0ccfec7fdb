#pragma once

#include "framework/core/events/AsyncBroadcaster.h"

#include <atomic>

// Whether the document differs from the preset as last loaded or saved.
//
// Threads: setModified() may be called from any thread (the parameter model
// calls it on the audio thread); the value is one fenced atomic store and the
// owner's listeners hear of the change later, on the message thread.
class ModifiedFlag
{
public:
    explicit ModifiedFlag (AsyncBroadcaster& owner);

    bool isModified() const noexcept;
    void setModified (bool isNowModified) noexcept;

private:
    static_assert (std::atomic<bool>::is_always_lock_free, "written from the audio thread");

    AsyncBroadcaster& owner;
    std::atomic<bool> modified { false };
};
