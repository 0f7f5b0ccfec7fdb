#include "support/UiTest.h"

#include <chrono>
#include <ostream>
#include <thread>

// JUCE's approximate millisecond counter, as the build patches JUCE: no more
// than the 100 ms behind the real counter that JUCE promises while no timer
// runs and the timer thread sleeps, on the message thread and on any other,
// and never behind a value the real counter has already given, which callers
// that take one from the other rely on.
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

// JUCE's promise, and a margin for a loaded machine, which may wake JUCE's
// own timer thread (the one that kept the counter fresh) that much later.
constexpr juce::int64 promisedLagMs = 100;
constexpr juce::int64 loadMarginMs = 50;

// Long enough for a counter that waits for the real one to be read to
// break the promise several times over.
constexpr int quietMs = 500;

struct ApproximateCounterSample
{
    juce::uint32 realBefore = 0;
    juce::uint32 approximate = 0;
    juce::uint32 realAfter = 0;
};

// Neither counter is read while the thread sleeps.
ApproximateCounterSample sampleAfterQuiet (bool realCounterJustBefore)
{
    std::this_thread::sleep_for (std::chrono::milliseconds (quietMs));
    ApproximateCounterSample sample;
    if (realCounterJustBefore)
        sample.realBefore = juce::Time::getMillisecondCounter();
    sample.approximate = juce::Time::getApproximateMillisecondCounter();
    sample.realAfter = juce::Time::getMillisecondCounter();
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
    const auto behindMs = juce::int64 (juce::int32 (sample.realAfter - sample.approximate));
    EXPECT_LE (behindMs, promisedLagMs + loadMarginMs) << read.what;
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
}
