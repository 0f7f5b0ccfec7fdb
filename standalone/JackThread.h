#pragma once

#include <chrono>
#include <functional>
#include <memory>

// The one thread of the process that calls the JACK library: JUCE's JACK
// device type and its devices are made, asked, opened, closed and deleted
// there, and what libjack tells them on its own threads is read there too
// (juce::AudioIODeviceType::takeJackDeviceEvents). A call that waits on a
// server that never answers then holds this thread alone: the message thread
// asks with post() and is told with juce::MessageManager::callAsync.
//
// JUCE's JACK code and libjack keep their state per process, so there is one
// such thread per process, made at the first use and never ended: a thread
// stuck in libjack is left behind as it is.
//
// Threads: post() and drained() from any thread; the jobs run on the JACK
// thread, in the order posted.
class JackThread
{
public:
    using Job = std::function<void()>;

    JackThread();

    // Runs the job on the JACK thread after those posted before it.
    void post (Job job);
    // Whether every job posted before has run, waiting at most so long.
    bool drained (std::chrono::milliseconds wait);

private:
    struct State;
    std::shared_ptr<State> state;
};
