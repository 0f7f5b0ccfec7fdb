#include "framework/core/platform/CrashHandler.h"

#include "framework/core/platform/LogFile.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace logging
{
namespace
{
// Set by installCrashHandler on the message thread, read by the signal
// handler on whichever thread crashed.
std::atomic<int> crashLogDescriptor { -1 };
std::atomic<int> utcOffsetSeconds { 0 };
static_assert (std::atomic<int>::is_always_lock_free, "read inside a signal handler");

int currentUtcOffset()
{
    const std::time_t now = std::time (nullptr);
    std::tm local {};
    localtime_r (&now, &local);
    return (int) local.tm_gmtoff;
}

void writeAll (int descriptor, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write (descriptor, data, size);

        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            return;

        data += written;
        size -= (size_t) written;
    }
}

char* putDigits (char* out, long value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        out[i] = (char) ('0' + value % 10);

    return out + digits;
}

// "13 Dec 2026 02:48:40 - " from seconds since the epoch in local time,
// by plain arithmetic: localtime and strftime are not async-signal-safe.
size_t formatStamp (char* out, long long localSeconds)
{
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

    long long days = localSeconds / 86400;
    long long secondOfDay = localSeconds % 86400;

    if (secondOfDay < 0)
    {
        secondOfDay += 86400;
        --days;
    }

    // Civil date from a day count (proleptic Gregorian, eras of 400 years).
    const long long shifted = days + 719468;
    const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const long long dayOfEra = shifted - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const long day = (long) (dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const long month = (long) (monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const long year = (long) (yearOfEra + era * 400 + (month <= 2 ? 1 : 0));

    char* p = putDigits (out, day, 2);
    *p++ = ' ';

    for (int i = 0; i < 3; ++i)
        *p++ = months[(month - 1) * 3 + i];

    *p++ = ' ';
    p = putDigits (p, year, 4);
    *p++ = ' ';
    p = putDigits (p, (long) (secondOfDay / 3600), 2);
    *p++ = ':';
    p = putDigits (p, (long) (secondOfDay / 60 % 60), 2);
    *p++ = ':';
    p = putDigits (p, (long) (secondOfDay % 60), 2);

    for (const char c : { ' ', '-', ' ' })
        *p++ = c;

    return (size_t) (p - out);
}
} // namespace

void installCrashHandler()
{
    if (auto* logFile = LogFile::getInstance())
    {
        const int descriptor =
            ::open (logFile->getFile().getFullPathName().toRawUTF8(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        const int previous = crashLogDescriptor.exchange (descriptor);

        if (previous >= 0)
            ::close (previous);
    }

    // The first backtrace loads the unwinder, which allocates: let that
    // happen here rather than inside the signal handler.
    void* frame[1];
    backtrace (frame, 1);

    utcOffsetSeconds.store (currentUtcOffset());
    juce::SystemStats::setApplicationCrashHandler (crashHandler);
}

// A fatal signal can arrive with the stack aligned to less than the 16 bytes
// that SSE code on 32-bit x86 assumes (some kernels and emulators only align
// signal frames to 8), so the handler realigns it on entry.
#if defined(__i386__)
__attribute__ ((force_align_arg_pointer))
#endif
void crashHandler (void*)
{
    const int savedErrno = errno;
    const int descriptor = crashLogDescriptor.load();

    if (descriptor >= 0)
    {
        char stamp[48];
        writeAll (descriptor, stamp, formatStamp (stamp, (long long) std::time (nullptr) + utcOffsetSeconds.load()));

        void* frames[128];
        backtrace_symbols_fd (frames, backtrace (frames, 128), descriptor);
        writeAll (descriptor, "\r\n", 2);
    }

    errno = savedErrno;
}
} // namespace logging
