/*
 * Lets a waiting thread race the destructor: the action runs only if the limit passes before the
 * finished flag is set.
 */
#include "standalone/QuitDeadline.h"

#include <utility>

QuitDeadline::QuitDeadline (std::chrono::milliseconds limit, std::function<void()> whenMissed)
{
    watch = std::thread (
        [this, limit, action = std::move (whenMissed)]
        {
            std::unique_lock<std::mutex> scope (lock);
            // The predicate is tested before sleeping, so a flag set earlier still ends the wait.
            if (finishedChanged.wait_for (scope, limit, [this] { return finished; }))
                return;
            scope.unlock();
            if (action)
                action();
        });
}

QuitDeadline::~QuitDeadline()
{
    {
        const std::lock_guard<std::mutex> scope (lock);
        finished = true;
    }
    finishedChanged.notify_all();
    watch.join();
}
