#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// The "VC2!" block: how the processor hands its whole state to a host, and
// what the opaque chunk of a VST 2 program or bank file holds.
//
//   offset 0      4 bytes  "VC2!"
//   offset 4      4 bytes  n, the length of the text, little-endian
//   offset 8      n bytes  one XML element as UTF-8 text, in the XML
//                          library's default form
//   offset 8 + n  1 byte   zero, not counted in n
namespace stateblock
{
inline constexpr char magic[4] = { 'V', 'C', '2', '!' };
inline constexpr std::size_t headerSize = 8;
}

// Replaces the content of out with the element's block: exactly n + 9 bytes.
void writeStateBlock (const juce::XmlElement& element, juce::MemoryBlock& out);

// The element of a block, or null when the bytes do not start with the magic,
// their length is 0 or does not fit inside the data, or the text is not one
// XML element that xmlreader accepts. A missing trailing zero and bytes after it are
// tolerated: hosts have been seen to trim or pad chunks.
std::unique_ptr<juce::XmlElement> decodeStateBlock (const void* data, std::size_t size);
