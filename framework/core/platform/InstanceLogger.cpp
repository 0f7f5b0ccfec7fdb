/*
 * Stamps every entry with a tag fixed at construction and passes it to the shared log file.
 */
#include "framework/core/platform/InstanceLogger.h"

#include "framework/core/platform/LogFile.h"

namespace logging
{
InstanceLogger::InstanceLogger()
    : id ((juce::uint32) juce::Time::getHighResolutionTicks()),
      tag (makeTag (id))
{
    log ("Instance started");
}

InstanceLogger::~InstanceLogger()
{
    log ("Instance closed");
}

void InstanceLogger::log (const juce::String& text) const
{
    // While the log file is being constructed this is null, and the entry is dropped.
    if (auto* logFile = LogFile::getInstance())
        logFile->write (tag + " " + text);
}

juce::String InstanceLogger::makeTag (juce::uint32 id)
{
    return "[0x" + juce::String::toHexString (id) + "]";
}
} // namespace logging
