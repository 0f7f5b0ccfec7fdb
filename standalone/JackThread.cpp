/*
 * Runs queued jobs one at a time on a detached thread that sleeps in poll until its eventfd is
 * written or JUCE's JACK descriptor turns readable. A post queues the job under the lock and then
 * writes the eventfd; the thread empties the queue, raising `done` after each job, and a waiting
 * caller compares that with `posted`. Each object made in the process shares one State.
 */
#include "standalone/JackThread.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <utility>

// Shared by the posting threads and the JACK thread; `lock` guards the
// queue and the counts, the JACK thread alone reads the descriptors.
struct JackThread::State
{
    std::mutex lock;
    std::condition_variable ran;
    std::deque<Job> jobs;
    unsigned long long posted = 0, done = 0;
    // Written once to wake the thread for new jobs.
    int wake = -1;

    void run();
    void runJobs();
};

JackThread::JackThread()
{
    // Initialised once even when several threads get here together. The lambda holds its own
    // reference, so the State outlives the static at exit while the thread still runs.
    static const auto shared = []
    {
        auto made = std::make_shared<State>();
        made->wake = ::eventfd (0, EFD_CLOEXEC | EFD_NONBLOCK);
        std::thread ([made] { made->run(); }).detach();
        return made;
    }();
    state = shared;
}

void JackThread::post (Job job)
{
    {
        const std::lock_guard<std::mutex> scope (state->lock);
        state->jobs.push_back (std::move (job));
        ++state->posted;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write (state->wake, &one, sizeof (one));
}

bool JackThread::drained (std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> scope (state->lock);
    // Fixed on entry: with 5 posted and 3 done, the wait ends at 5, however many jobs are posted
    // meanwhile.
    const auto target = state->posted;
    return state->ran.wait_for (scope, wait, [&] { return state->done >= target; });
}

void JackThread::State::run()
{
    const auto events = juce::AudioIODeviceType::takeJackDeviceEvents();
    for (;;)
    {
        pollfd watched[2] { { wake, POLLIN, 0 }, { events, POLLIN, 0 } };
        if (::poll (watched, events >= 0 ? 2 : 1, -1) < 0)
            continue;
        std::uint64_t count = 0;
        // Cleared before the queue is emptied, so a job posted after this read wakes the next
        // poll. The descriptor does not block, so a wake-up from `events` alone passes straight
        // through.
        [[maybe_unused]] const auto read = ::read (wake, &count, sizeof (count));
        runJobs();
        juce::AudioIODeviceType::handleJackDeviceEvents();
    }
}

void JackThread::State::runJobs()
{
    for (;;)
    {
        Job job;
        {
            const std::lock_guard<std::mutex> scope (lock);
            if (jobs.empty())
                return;
            job = std::move (jobs.front());
            jobs.pop_front();
        }
        // Run without the lock, so that a job can itself post others.
        job();
        // What the job's device heard meanwhile.
        juce::AudioIODeviceType::handleJackDeviceEvents();
        {
            const std::lock_guard<std::mutex> scope (lock);
            ++done;
        }
        ran.notify_all();
    }
}
