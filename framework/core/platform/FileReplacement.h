#pragma once

#include <juce_core/juce_core.h>

// Replaces a file only with content known to be whole. The text goes to a
// hidden temporary file beside the target; every write, the flush to disk
// and the close are checked, the file is read back and compared byte for
// byte, and only then does one rename put it in place. A full disk, a
// crash or a failed write therefore leaves the previous file untouched, and
// the temporary file is removed. A process that ends at once waits for a
// replacement under way (SavesInFlight).
//
// Threads: stateless; any thread.

// The element in JUCE's default XML text form. False on any failure, whose
// reason goes to failure when given.
bool replaceFileWithXml (const juce::File& target, const juce::XmlElement& element, juce::String* failure = nullptr);

// The bytes as they are. False on any failure, as above.
bool replaceFileWithBytes (const juce::File& target, const juce::MemoryBlock& bytes, juce::String* failure = nullptr);

// A hidden name beside the target that nothing holds at the moment, of the
// given prefix and a random part; null when none was found. Short and of its
// own: JUCE's temporary files carry the target's name and a suffix, which no
// longer fit in a file name once the target's own name is near the limit.
// The library scan skips hidden files, so a half-written one is never
// listed. Another process may take the name next: create it exclusively.
juce::File freeHiddenNameBeside (const juce::File& target, const juce::String& prefix);
