#pragma once

#include <juce_events/juce_events.h>

#include <mutex>

namespace logging
{
// The per-user log file, shared by every process and instance of both
// deliverables: ~/.config/.logs/Brinmoor/Echolith.log. It is created on
// first use, which trims the file to its last MiB of whole lines and appends
// a header about the machine; JUCE deletes it at shutdown, which appends
// "Closing log file". A later request creates a new one with a new header.
//
// Threads: any thread may write. Every append opens, writes and closes the
// file under `lock`, so each entry is on disk when the call returns and
// entries of one process never interleave. The file path is fixed at
// construction. Creation is serialised by the singleton's critical section;
// reading the instance pointer once set takes no lock. Nothing on the audio
// thread logs. Failures lose the entry silently.
class LogFile : public juce::DeletedAtShutdown
{
public:
    LogFile();
    ~LogFile() override;

    // A request made while the instance is being constructed gets nullptr.
    JUCE_DECLARE_SINGLETON (LogFile, false)

    // Appends "<time stamp> - <text>\r\n".
    void write (const juce::String& text);

    // Appends the text unchanged.
    void writeRaw (const juce::String& text);

    const juce::File& getFile() const noexcept { return file; }

    // Files larger than this are trimmed when the log is opened.
    static constexpr juce::int64 maximumSizeOnOpening = 1 << 20;

private:
    std::mutex lock;
    const juce::File file;

    JUCE_DECLARE_NON_COPYABLE (LogFile)
};

// The current local time as "13 Dec 2026 02:48:40".
juce::String getTimeStamp();
} // namespace logging
