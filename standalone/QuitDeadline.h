#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A time limit on a quit. The message thread may wait for good in a call
// that waits on another process (the JACK library, for a server stopped or
// starved that never answers), and the program then never ended, whatever
// the user or the session asked. Made as the quit starts, on whichever
// thread asks for it, it calls its action on a thread of its own if it still
// lives when the limit has passed; the program's action ends the process
// there.
//
// Threads: made on any thread; destroyed on any thread but its own, which
// the destructor frees the deadline's thread from and waits for; the action
// runs on that thread.
class QuitDeadline
{
public:
    QuitDeadline (std::chrono::milliseconds limit, std::function<void()> whenMissed);
    ~QuitDeadline();

private:
    std::mutex lock;
    std::condition_variable finishedChanged;
    bool finished = false;
    std::thread watch;

    QuitDeadline (const QuitDeadline&) = delete;
    QuitDeadline& operator= (const QuitDeadline&) = delete;
};
