/*
 * Runs the step while a second thread waits on a condition variable for its end, and has that
 * thread call release once 30 seconds pass without it.
 */
#include "Unaided.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace unaided
{
namespace
{
constexpr auto releaseAfter = std::chrono::seconds (30);
}

bool returns (const std::function<void()>& step, const std::function<void()>& release)
{
    std::mutex lock;
    std::condition_variable returned;
    bool done = false;
    bool released = false;
    std::thread waker (
        [&]
        {
            std::unique_lock<std::mutex> scope (lock);
            if (returned.wait_for (scope, releaseAfter, [&] { return done; }))
                return;
            released = true;
            // Runs with the lock held, so a step that returns meanwhile waits below until release
            // is over.
            release();
        });
    step();
    {
        const std::lock_guard<std::mutex> scope (lock);
        done = true;
    }
    returned.notify_all();
    waker.join();
    // Needs no lock, as the thread that sets it has been joined.
    return ! released;
}
}
