#include "support/UiTest.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <dirent.h>
#include <sys/resource.h>

// JUCE's timer thread, as the build patches it: it sleeps until a timer is
// due, however far off, and wakes for a timer started while it sleeps; and
// the look at its event that it takes for every timer message it posts
// costs no sleep.
namespace
{
class JuceTimerThreadTest : public UiTest
{
};

struct CountingTimer : juce::Timer
{
    void timerCallback() override { ++calls; }
    int calls = 0;
};

std::string readLine (const std::string& path)
{
    std::ifstream file (path);
    std::string line;
    std::getline (file, line);
    return line;
}

// Context switches of the thread of this process with that name, -1 when
// there is none.
long switchesOfThread (const std::string& name)
{
    DIR* tasks = opendir ("/proc/self/task");
    if (tasks == nullptr)
        return -1;
    long total = -1;
    while (auto* entry = readdir (tasks))
    {
        const std::string task = std::string ("/proc/self/task/") + entry->d_name;
        if (entry->d_name[0] == '.' || readLine (task + "/comm") != name)
            continue;
        std::ifstream status (task + "/status");
        std::string line;
        total = 0;
        while (std::getline (status, line))
            if (line.find ("ctxt_switches:") != std::string::npos)
                total += std::stol (line.substr (line.find (':') + 1));
    }
    closedir (tasks);
    return total;
}

TEST_F (JuceTimerThreadTest, SleepsUntilTheFirstTimerIsDueAndWakesForANewOne)
{
    CountingTimer distant;
    distant.startTimer (60000);
    // JUCE starts the thread from the message loop.
    ASSERT_TRUE (pumpUntil ([] { return switchesOfThread ("JUCE Timer") >= 0; })) << "the timer thread runs";

    // JUCE's own loop wakes at least every 100 ms.
    const auto before = switchesOfThread ("JUCE Timer");
    std::this_thread::sleep_for (std::chrono::milliseconds (600));
    EXPECT_LE (switchesOfThread ("JUCE Timer") - before, 2);

    CountingTimer soon;
    soon.startTimer (20);
    EXPECT_TRUE (pumpUntil ([&soon] { return soon.calls >= 3; }));
    EXPECT_EQ (distant.calls, 0);
}

// A timer that notes when it was first called, by the real clock.
struct FirstCallTimer : juce::Timer
{
    void timerCallback() override
    {
        if (firstCallMs == 0.0)
            firstCallMs = juce::Time::getMillisecondCounterHiRes();
    }
    double firstCallMs = 0.0;
};

// The thread may have slept for any time when a timer starts: what it slept
// is not the new timer's to count.
struct TimerStartedLate
{
    const char* what;
    int distantMs;       // a timer running from the start, 0 for none
    int firstIntervalMs; // the timer under test runs from the start, 0 for not
    int sleepMs;         // then the thread sleeps, the message loop idle
    int intervalMs;      // and the timer under test is started (or restarted)
};

class JuceTimerStartedLateTest : public UiTest, public testing::WithParamInterface<TimerStartedLate>
{
};

TEST_P (JuceTimerStartedLateTest, FiresNoEarlierThanItsInterval)
{
    const auto& late = GetParam();
    CountingTimer distant;
    FirstCallTimer timer;

    // The thread exists and has looked at its timers once.
    CountingTimer starter;
    starter.startTimer (1);
    ASSERT_TRUE (pumpUntil ([&starter] { return starter.calls > 0; }));
    starter.stopTimer();

    if (late.distantMs > 0)
        distant.startTimer (late.distantMs);
    if (late.firstIntervalMs > 0)
        timer.startTimer (late.firstIntervalMs);
    std::this_thread::sleep_for (std::chrono::milliseconds (late.sleepMs));
    ASSERT_EQ (timer.firstCallMs, 0.0) << "the message loop was idle";

    const auto startedMs = juce::Time::getMillisecondCounterHiRes();
    timer.startTimer (late.intervalMs);
    ASSERT_TRUE (pumpUntil ([&timer] { return timer.firstCallMs > 0.0; }, late.intervalMs + 2000));
    // The millisecond counter the thread counts in may round either way.
    EXPECT_GE (timer.firstCallMs - startedMs, late.intervalMs - 10) << late.what;
}

INSTANTIATE_TEST_SUITE_P (
    Cases, JuceTimerStartedLateTest,
    testing::Values (TimerStartedLate { "started after two seconds without timers", 0, 0, 2000, 500 },
                     TimerStartedLate { "started while a distant timer runs", 3000, 0, 2000, 100 },
                     TimerStartedLate { "restarted shorter while a distant timer runs", 3000, 5000, 2000, 100 },
                     TimerStartedLate { "restarted with the interval it had", 0, 1000, 700, 1000 }));

long voluntarySwitchesOfThisThread()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

TEST (JuceWaitableEvent, AZeroTimeoutLooksWithoutPuttingTheThreadToSleep)
{
    juce::WaitableEvent event;
    const auto before = voluntarySwitchesOfThisThread();
    for (int look = 0; look < 100; ++look)
        ASSERT_FALSE (event.wait (0));
    // A timed wait sleeps and wakes once for each look, deadline passed or not.
    EXPECT_LE (voluntarySwitchesOfThisThread() - before, 10);

    event.signal();
    EXPECT_TRUE (event.wait (0));
    EXPECT_FALSE (event.wait (0)) << "the look takes the signal, as any wait of an auto-reset event does";
}
}
