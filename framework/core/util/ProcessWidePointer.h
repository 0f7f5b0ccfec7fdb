#pragma once

// One process-wide pointer to an object of type T that a higher layer owns
// and publishes, so that lower layers reach it through an interface of
// their own (the standalone program's player and main window, read by the
// editor). It stays null where nobody publishes one, as in the plug-in.
//
// Threads: message thread only, for publishing and reading alike. The
// owner withdraws its object before deleting it.
template <typename T>
class ProcessWidePointer
{
public:
    static T* get() noexcept { return object; }

    // Replaces whatever was published before.
    static void publish (T* newObject) noexcept { object = newObject; }

    // Clears the pointer when it still points at this object: an owner that
    // was already replaced leaves its successor's in place.
    static void withdraw (const T* oldObject) noexcept
    {
        if (object == oldObject)
            object = nullptr;
    }

private:
    static inline T* object = nullptr;
};
