// A library that a test puts before the C library (LD_PRELOAD) in a child
// process of its own, to move the monotonic clocks ahead as if the process
// had slept for weeks: those clocks cannot be set, and a test cannot wait
// for them. Every read of CLOCK_MONOTONIC and CLOCK_MONOTONIC_COARSE, the
// clocks JUCE's counters read, gives the real time plus the shift.
//
// Threads: the shift is one atomic, set by the test and read by any thread
// that reads the clocks.
#include <atomic>
#include <ctime>
#include <dlfcn.h>

namespace
{
std::atomic<long long> monotonicClockShiftMs { 0 };

using ClockRead = int (*) (clockid_t, timespec*);

ClockRead cLibraryClockRead()
{
    static const auto read = reinterpret_cast<ClockRead> (dlsym (RTLD_NEXT, "clock_gettime"));
    return read;
}
}

extern "C"
{
    // Moves both monotonic clocks the given time ahead, from now on.
    __attribute__ ((visibility ("default"))) void echolithShiftMonotonicClocks (long long milliseconds)
    {
        monotonicClockShiftMs += milliseconds;
    }

    __attribute__ ((visibility ("default"))) int clock_gettime (clockid_t clock, timespec* time) noexcept
    {
        const auto result = cLibraryClockRead() (clock, time);
        if (result != 0 || (clock != CLOCK_MONOTONIC && clock != CLOCK_MONOTONIC_COARSE))
            return result;
        const auto shiftMs = monotonicClockShiftMs.load();
        const long long nanoseconds = time->tv_nsec + (shiftMs % 1000) * 1000000;
        time->tv_sec += time_t (shiftMs / 1000 + nanoseconds / 1000000000);
        time->tv_nsec = long (nanoseconds % 1000000000);
        return result;
    }
}
