#pragma once

namespace logging
{
// Makes crashHandler the process's handler of fatal signals. It opens the
// log file for the handler now, because a signal handler may not allocate,
// lock or format through the C library. Each call replaces the handler with
// the same function and reopens the file, so a log that was trimmed and
// replaced since the last call is written to again.
void installCrashHandler();

// Appends "<time stamp> - " and a backtrace of the crashing thread, one
// frame per line, then an empty line, to the log. Called from JUCE's signal
// handler, which then kills the process: it uses only write(2), time(2) and
// backtrace_symbols_fd, and does nothing when the log could not be opened.
void crashHandler (void* ignored);
} // namespace logging
