#pragma once

#include <atomic>
#include <cstdint>

// An object kept alive by an atomic reference count. References may be
// released on any thread; the release that brings the count to 0 deletes the
// object. A new object has count 0: its maker takes the first reference.
class RefCounted
{
public:
    static_assert (std::atomic<std::int32_t>::is_always_lock_free, "the count is changed without a lock");

    RefCounted() = default;
    virtual ~RefCounted();

    RefCounted (const RefCounted&) = delete;
    RefCounted& operator= (const RefCounted&) = delete;

    void addRef() noexcept { count.fetch_add (1, std::memory_order_relaxed); }
    void release() noexcept
    {
        if (count.fetch_sub (1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int getReferenceCount() const noexcept { return count.load (std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> count { 0 };
};
