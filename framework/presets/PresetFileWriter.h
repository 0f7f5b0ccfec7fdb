#pragma once

#include <juce_core/juce_core.h>

// Writes preset files. The element goes to a temporary file beside the
// target, is read back and compared, and only then replaces the target in
// one rename, so that a full disk, a crash or a failed write never leaves a
// half-written preset where the user's file was.
//
// Threads: stateless; the processor saves on the message thread.
class PresetFileWriter
{
public:
    // Throws std::runtime_error with the cannot-write text on any failure;
    // the previous file is then untouched.
    void writeXmlFile (const juce::XmlElement& element, const juce::String& path) const;
};
