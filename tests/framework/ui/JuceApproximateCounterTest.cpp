#include "support/ChildTestRun.h"
#include "support/UiTest.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// JUCE's approximate millisecond counter, as the build patches JUCE: no more
// than the 100 ms behind the real counter that JUCE promises while no timer
// runs and the timer thread sleeps, on the message thread and on any other,
// and never behind a value the real counter has already given, which callers
// that take one from the other rely on; nor ahead of the real counter, after
// it has gone unread for weeks or as it wraps.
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
// counter. The child process's monotonic clocks are moved ahead
// (support/MonotonicClockShift.cpp) step by step, each step a number of
// milliseconds during which the real counter goes unread, or `toTheWrap`:
// to just before the real counter next wraps, then read until it gives the
// wrap's first value, 0. After each step both counters are read, the real
// one last.
constexpr const char* counterStepsVariable = "ECHOLITH_COUNTER_STEPS";
constexpr const char* toTheWrap = "wrap";

constexpr long long counterWrapMs = 1LL << 32;

using CounterClockShift = void (*) (long long);

// A try misses the wrap's first value only if the thread is descheduled in
// that millisecond; each try goes on to the next wrap.
constexpr int wrapTries = 100;
// How far before the wrap each try puts the clocks.
constexpr long long wrapLeadMs = 2;

bool readTheRealCounterAsItWraps (CounterClockShift shift)
{
    for (int tryCount = 0; tryCount < wrapTries; ++tryCount)
    {
        shift ((2 * counterWrapMs - wrapLeadMs - counterClockMs (CLOCK_MONOTONIC)) % counterWrapMs);
        auto last = juce::Time::getMillisecondCounter();
        juce::uint32 value;
        while ((value = juce::Time::getMillisecondCounter()) >= last)
            last = value;
        if (value == 0)
            return true;
    }
    return false;
}

// The real counter's last value and whether it was read less than half a
// wrap ago, so that a value before it shows as one.
struct RealCounterRead
{
    juce::uint32 value = 0;
    bool recent = true;
};

// Whether the approximate counter, read on this thread, is neither behind
// the real counter's last value nor ahead of its next, nor further behind
// the coarse clock read just before it than the clock's tick.
void expectBetweenTheRealCountersReads (const RealCounterRead& last, juce::uint32 coarseBefore,
                                        juce::uint32 approximate, juce::uint32 realAfter, const std::string& where)
{
    if (last.recent)
    {
        EXPECT_GE (juce::int32 (approximate - last.value), 0)
            << where << ": " << approximate << " behind the real counter's last value " << last.value;
    }
    EXPECT_LE (juce::int32 (coarseBefore - approximate), tickMarginMs)
        << where << ": " << juce::int32 (coarseBefore - approximate) << " ms behind the coarse clock";
    EXPECT_GE (juce::int32 (realAfter - approximate), 0)
        << where << ": " << -juce::int32 (realAfter - approximate)
        << " ms ahead of the real counter read after it, a value from before the clock wrapped";
}

TEST (JuceApproximateCounterAfterLongSleepChild, DISABLED_GivesTheClockNotTheRealCountersOldValue)
{
    const auto* steps = std::getenv (counterStepsVariable);
    const auto shift = reinterpret_cast<CounterClockShift> (dlsym (RTLD_DEFAULT, "echolithShiftMonotonicClocks"));
    ASSERT_TRUE (steps != nullptr && shift != nullptr) << "run only by JuceApproximateCounterAfterLongSleep";

    RealCounterRead last { juce::Time::getMillisecondCounter() };
    std::istringstream stepText (steps);
    for (std::string step; stepText >> step;)
    {
        if (step == toTheWrap)
        {
            ASSERT_TRUE (readTheRealCounterAsItWraps (shift)) << "the real counter was never read as it gave 0";
            last = { 0 };
        }
        else
        {
            shift (std::stoll (step));
            last.recent = std::stoll (step) < counterWrapMs / 2;
        }

        const auto coarseBefore = counterClockMs (CLOCK_MONOTONIC_COARSE);
        const auto onThisThread = juce::Time::getApproximateMillisecondCounter();
        juce::uint32 onAnotherThread = 0;
        std::thread ([&onAnotherThread] { onAnotherThread = juce::Time::getApproximateMillisecondCounter(); }).join();
        const auto realAfter = juce::Time::getMillisecondCounter();

        expectBetweenTheRealCountersReads (last, coarseBefore, onThisThread, realAfter,
                                           "after " + step + ", on the main thread");
        expectBetweenTheRealCountersReads (last, coarseBefore, onAnotherThread, realAfter,
                                           "after " + step + ", on another thread");
        last = { realAfter };
    }
}

struct CounterUnread
{
    const char* what;
    std::string steps;
};

void PrintTo (const CounterUnread& unread, std::ostream* out)
{
    *out << unread.what;
}

class JuceApproximateCounterAfterLongSleep : public testing::TestWithParam<CounterUnread>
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
    variables.push_back (std::string (counterStepsVariable) + "=" + GetParam().steps);
    EXPECT_TRUE (childtests::pass ("JuceApproximateCounterAfterLongSleepChild.*", variables)) << GetParam().what;
}

std::string unreadFor (long long milliseconds)
{
    return std::to_string (milliseconds);
}

// Unread for a day; for 24.9 days and a second, where the counter's old
// value first seems ahead of the clock; for 37 days; for a second, and for
// 50 ms, less than the 49.7 days after which the counter comes round to its
// old value, the last within the 100 ms JUCE lets the approximate counter be
// off; 200 ms less, then read (a real counter that keeps only 32 bits takes
// the read for one behind its old value and keeps that) and unread for 110
// ms; and up to the millisecond the real counter gives 0 as it wraps.
INSTANTIATE_TEST_SUITE_P (
    UnreadFor, JuceApproximateCounterAfterLongSleep,
    testing::Values (CounterUnread { "a day", unreadFor (24LL * 3600 * 1000) },
                     CounterUnread { "half a wrap and a second", unreadFor (counterWrapMs / 2 + 1000) },
                     CounterUnread { "37 days", unreadFor (counterWrapMs / 2 + counterWrapMs / 4) },
                     CounterUnread { "a second short of a wrap", unreadFor (counterWrapMs - 1000) },
                     CounterUnread { "50 ms short of a wrap", unreadFor (counterWrapMs - 50) },
                     CounterUnread { "200 ms short of a wrap, read, then unread for 110 ms",
                                     unreadFor (counterWrapMs - 200) + " " + unreadFor (110) },
                     CounterUnread { "up to the wrap, read as it gives 0", toTheWrap }));
}
