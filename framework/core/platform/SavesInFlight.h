#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// The saves of whole files (FileReplacement) under way, so that a process
// ended at once ends between two saves and never inside one: cut off there,
// a save leaves its hidden temporary file beside its target for good. A
// process about to end shuts the way in and waits, for a bounded time, for
// the saves under way to finish; a save that comes later waits for the end.
//
// Threads: any.
class SavesInFlight
{
public:
    SavesInFlight() = default;

    // The process's own, which every file replacement goes through.
    static SavesInFlight& ofProcess();

    // One save under way, for as long as it lives. Once the way is shut it
    // is never let in: the process is ending.
    class Save
    {
    public:
        explicit Save (SavesInFlight& saves);
        ~Save();

    private:
        SavesInFlight& saves;

        Save (const Save&) = delete;
        Save& operator= (const Save&) = delete;
    };

    // Lets no save in from now on, and waits up to the limit for those under
    // way; true when none is left.
    bool shutAndDrain (std::chrono::milliseconds limit);

private:
    std::mutex lock;
    std::condition_variable changed;
    int underWay = 0;
    bool shut = false;

    SavesInFlight (const SavesInFlight&) = delete;
    SavesInFlight& operator= (const SavesInFlight&) = delete;
};
