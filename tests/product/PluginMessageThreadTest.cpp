// The plug-in's message thread, as the VST 2 wrapper compiles it from the
// patched copy of JUCE's plug-in client: it sleeps until something comes,
// wakes for every message posted to it and for the request to stop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

// Xlib's macros would break GoogleTest's headers: it comes after them.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <X11/Xlib.h>

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include ECHOLITH_PLUGIN_MESSAGE_THREAD_HEADER

namespace
{
// Voluntary and forced context switches of one thread of this process so far.
long messageThreadSwitches (long threadId)
{
    std::ifstream status ("/proc/self/task/" + std::to_string (threadId) + "/status");
    long total = 0;
    std::string line;
    while (std::getline (status, line))
        if (line.find ("ctxt_switches:") != std::string::npos)
            total += std::stol (line.substr (line.find (':') + 1));
    return total;
}

void failWith (int code, const char* what)
{
    std::fprintf (stderr, "%s\n", what);
    std::_Exit (code);
}

// Runs in a child process of its own: the message thread takes the role of
// the process's message thread, which the other tests' fixtures need.
void exerciseMessageThread()
{
    std::atomic<bool> finished { false };
    std::thread watchdog (
        [&finished]
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (20);
            while (! finished && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for (std::chrono::milliseconds (50));
            if (! finished)
                failWith (4, "the message thread hung");
        });

    juce::initialiseJuce_GUI();
    {
        juce::MessageThread thread;
        std::atomic<long> threadId { 0 };
        juce::WaitableEvent delivered;
        const auto post = [&]
        {
            delivered.reset();
            juce::MessageManager::callAsync (
                [&]
                {
                    threadId = long (syscall (SYS_gettid));
                    delivered.signal();
                });
            return delivered.wait (5000);
        };

        if (! post())
            failWith (1, "a posted message was not delivered");
        if (threadId == long (syscall (SYS_gettid)))
            failWith (1, "the message ran on the posting thread");

        // Idle: a polling loop switches about once a millisecond.
        const auto before = messageThreadSwitches (threadId);
        std::this_thread::sleep_for (std::chrono::milliseconds (500));
        const auto switches = messageThreadSwitches (threadId) - before;
        if (switches > 25)
        {
            std::fprintf (stderr, "%ld context switches in 500 ms of idling\n", switches);
            std::_Exit (2);
        }

        if (! post())
            failWith (3, "a message posted after idling was not delivered");
    }
    finished = true;
    watchdog.join();
    std::_Exit (0);
}
}

TEST (PluginMessageThread, SleepsWhileIdleWakesForEachMessageAndStopsWhenAsked)
{
    if (std::string (ECHOLITH_TEST_EMULATOR).size() > 0)
        GTEST_SKIP() << "the check runs this executable again, which the kernel here runs only through "
                     << ECHOLITH_TEST_EMULATOR;
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (exerciseMessageThread(), ::testing::ExitedWithCode (0), "");
}
