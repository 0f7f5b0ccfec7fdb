#include "support/ChildTestRun.h"
#include "support/UiTest.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// JUCE's approximate millisecond counter, as the build patches JUCE: no more
// than the 100 ms behind the real counter that JUCE promises while no timer
// runs and the timer thread sleeps, on the message thread and on any other,
// and never behind a value the real counter has already given, which callers
// that take one from the other rely on; nor, after the real counter has gone
// unread for weeks, a value from weeks ago.
namespace
{
struct ApproximateCounterRead
{
    const char* what;
    bool onAnotherThread;
    bool realCounterJustBefore;
};

void PrintTo (const ApproximateCounterRead& read, std::ostream* out)
{
    *out << read.what;
}

// JUCE's promise, and a margin for the coarse clock's tick.
constexpr juce::int64 promisedLagMs = 100;
constexpr juce::int64 tickMarginMs = 20;

// Long enough for a counter that waits for the real one to be read to
// break the promise several times over.
constexpr int quietMs = 500;

// A monotonic clock as juce::Time::getMillisecondCounter() reads it, without
// reading the counter, which would refresh the value the approximate one
// may give.
juce::uint32 counterClockMs (clockid_t clock)
{
    timespec now {};
    clock_gettime (clock, &now);
    return juce::uint32 (juce::int64 (now.tv_sec) * 1000 + now.tv_nsec / 1000000);
}

// How far the approximate counter is behind the real clock, and whether it
// is behind the real counter's last value. The real clock is read before the
// approximate counter, so that the thread being descheduled in between can
// only make the counter look fresher.
struct ApproximateCounterSample
{
    juce::uint32 realBefore = 0;
    juce::uint32 clockBefore = 0;
    juce::uint32 approximate = 0;
};

// Neither counter is read while the thread sleeps.
ApproximateCounterSample sampleAfterQuiet (bool realCounterJustBefore)
{
    std::this_thread::sleep_for (std::chrono::milliseconds (quietMs));
    ApproximateCounterSample sample;
    if (realCounterJustBefore)
        sample.realBefore = juce::Time::getMillisecondCounter();
    sample.clockBefore = counterClockMs (CLOCK_MONOTONIC);
    sample.approximate = juce::Time::getApproximateMillisecondCounter();
    return sample;
}

struct TimerThreadStarter : juce::Timer
{
    void timerCallback() override { ++calls; }
    int calls = 0;
};

class JuceApproximateCounterTest : public UiTest, public testing::WithParamInterface<ApproximateCounterRead>
{
};

TEST_P (JuceApproximateCounterTest, KeepsUpWithTheRealCounterWhileNoTimerRuns)
{
    const auto& read = GetParam();
    {
        // The timer thread exists, as in any process that has run a timer,
        // and no timer runs.
        TimerThreadStarter starter;
        starter.startTimer (1);
        ASSERT_TRUE (pumpUntil ([&starter] { return starter.calls > 0; }));
    }

    ApproximateCounterSample sample;
    if (read.onAnotherThread)
        std::thread ([&sample, &read] { sample = sampleAfterQuiet (read.realCounterJustBefore); }).join();
    else
        sample = sampleAfterQuiet (read.realCounterJustBefore);

    // Differences as JUCE's callers take them, across the counter's wrap.
    const auto behindMs = juce::int64 (juce::int32 (sample.clockBefore - sample.approximate));
    EXPECT_LE (behindMs, promisedLagMs + tickMarginMs) << read.what;
    if (read.realCounterJustBefore)
    {
        EXPECT_GE (juce::int32 (sample.approximate - sample.realBefore), 0)
            << read.what << ": behind the real counter's last value";
    }
}

INSTANTIATE_TEST_SUITE_P (
    Cases, JuceApproximateCounterTest,
    testing::Values (ApproximateCounterRead { "on the message thread", false, false },
                     ApproximateCounterRead { "on another thread", true, false },
                     ApproximateCounterRead { "on the message thread, the real counter just read", false, true },
                     ApproximateCounterRead { "on another thread, the real counter just read", true, true }));

// A host may keep a plug-in loaded for weeks with nothing reading the real
// counter. The child process's monotonic clocks are moved ahead by the time
// the real counter went unread (support/MonotonicClockShift.cpp).
constexpr const char* counterUnreadForVariable = "ECHOLITH_COUNTER_UNREAD_FOR_MS";

using CounterClockShift = void (*) (long long);

// Whether the approximate counter, read on this thread, lies between the
// coarse clock read before, less its tick, and the real counter read after.
void expectBetweenTheCoarseClockAndTheRealCounter (juce::uint32 coarseBefore, juce::uint32 approximate,
                                                   juce::uint32 realAfter, const char* where)
{
    EXPECT_LE (juce::int32 (coarseBefore - approximate), tickMarginMs)
        << where << ": " << juce::int32 (coarseBefore - approximate) << " ms behind the coarse clock";
    EXPECT_GE (juce::int32 (realAfter - approximate), 0)
        << where << ": " << -juce::int32 (realAfter - approximate)
        << " ms ahead of the real counter read after it, a value from before the clock wrapped";
}

TEST (JuceApproximateCounterAfterLongSleepChild, DISABLED_GivesTheClockNotTheRealCountersOldValue)
{
    const auto* unreadFor = std::getenv (counterUnreadForVariable);
    const auto shift = reinterpret_cast<CounterClockShift> (dlsym (RTLD_DEFAULT, "echolithShiftMonotonicClocks"));
    ASSERT_TRUE (unreadFor != nullptr && shift != nullptr) << "run only by JuceApproximateCounterAfterLongSleep";

    juce::Time::getMillisecondCounter();
    shift (std::atoll (unreadFor));

    const auto coarseBefore = counterClockMs (CLOCK_MONOTONIC_COARSE);
    const auto onThisThread = juce::Time::getApproximateMillisecondCounter();
    juce::uint32 onAnotherThread = 0;
    std::thread ([&onAnotherThread] { onAnotherThread = juce::Time::getApproximateMillisecondCounter(); }).join();
    const auto realAfter = juce::Time::getMillisecondCounter();

    expectBetweenTheCoarseClockAndTheRealCounter (coarseBefore, onThisThread, realAfter, "on the main thread");
    expectBetweenTheCoarseClockAndTheRealCounter (coarseBefore, onAnotherThread, realAfter, "on another thread");
}

class JuceApproximateCounterAfterLongSleep : public testing::TestWithParam<long long>
{
};

TEST_P (JuceApproximateCounterAfterLongSleep, GivesTheClockNotTheRealCountersOldValue)
{
    if (std::string (ECHOLITH_TEST_EMULATOR).size() > 0)
        GTEST_SKIP() << "the check runs this executable again, which the kernel here runs only through "
                     << ECHOLITH_TEST_EMULATOR;
    // The clock shift goes before the C library, and before whatever else
    // this tree preloads; GCC's shared AddressSanitizer runtime, which asks
    // to be loaded first, is told to allow it.
    std::string preload = ECHOLITH_MONOTONIC_CLOCK_SHIFT;
    std::string asanOptions = "verify_asan_link_order=0";
    std::vector<std::string> variables;
    for (auto& variable : childtests::environmentWithoutGoogleTest())
    {
        if (variable.rfind ("LD_PRELOAD=", 0) == 0)
            preload += ":" + variable.substr (std::string ("LD_PRELOAD=").size());
        else if (variable.rfind ("ASAN_OPTIONS=", 0) == 0)
            asanOptions = variable.substr (std::string ("ASAN_OPTIONS=").size()) + ":" + asanOptions;
        else
            variables.push_back (variable);
    }
    variables.push_back ("LD_PRELOAD=" + preload);
    variables.push_back ("ASAN_OPTIONS=" + asanOptions);
    variables.push_back (std::string (counterUnreadForVariable) + "=" + std::to_string (GetParam()));
    EXPECT_TRUE (childtests::pass ("JuceApproximateCounterAfterLongSleepChild.*", variables));
}

// Unread for a day; for 24.9 days and a second, where the counter's old
// value first seems ahead of the clock; for 37 days; and for a second less
// than the 49.7 days after which the counter comes round to its old value.
constexpr long long counterWrapMs = 1LL << 32;
INSTANTIATE_TEST_SUITE_P (UnreadFor, JuceApproximateCounterAfterLongSleep,
                          testing::Values (24LL * 3600 * 1000, counterWrapMs / 2 + 1000,
                                           counterWrapMs / 2 + counterWrapMs / 4, counterWrapMs - 1000));
}
