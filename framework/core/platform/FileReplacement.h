#pragma once

#include <juce_core/juce_core.h>

// Replaces a file only with content known to be whole. The text goes to a
// hidden temporary file beside the target; every write, the flush to disk
// and the close are checked, the file is read back and compared byte for
// byte, and only then does one rename put it in place. A full disk, a
// crash or a failed write therefore leaves the previous file untouched, and
// the temporary file is removed.
//
// Threads: stateless; callers write from the message thread.

// The element in JUCE's default XML text form. False on any failure, whose
// reason goes to failure when given.
bool replaceFileWithXml (const juce::File& target, const juce::XmlElement& element, juce::String* failure = nullptr);

// The bytes as they are. False on any failure, as above.
bool replaceFileWithBytes (const juce::File& target, const juce::MemoryBlock& bytes, juce::String* failure = nullptr);
