#pragma once

#include <juce_core/juce_core.h>

namespace logging
{
// The log channel of one processor instance. Every line it writes carries
// the instance's tag, "[0x" + the low 32 bits of the microsecond tick count
// at construction in lower-case hexadecimal + "]", so that the instances of
// all processes sharing the log can be told apart.
//
// Threads: immutable after construction; log() may be called from any
// thread (the log file serialises the appends).
class InstanceLogger
{
public:
    // Logs "Instance started".
    InstanceLogger();

    // Logs "Instance closed".
    ~InstanceLogger();

    // Writes "<tag> <text>" as one entry, creating the log file when needed.
    void log (const juce::String& text) const;

    juce::uint32 getId() const noexcept { return id; }
    const juce::String& getTag() const noexcept { return tag; }

    static juce::String makeTag (juce::uint32 id);

private:
    const juce::uint32 id;
    const juce::String tag;

    JUCE_DECLARE_NON_COPYABLE (InstanceLogger)
};
} // namespace logging
