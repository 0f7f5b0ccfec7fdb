#include "framework/presets/StateBlock.h"

#include "framework/presets/XmlReader.h"

#include <cstring>
#include <limits>

void writeStateBlock (const juce::XmlElement& element, juce::MemoryBlock& out)
{
    const auto text = element.toString();
    const auto length = text.getNumBytesAsUTF8();

    out.setSize (length + stateblock::headerSize + 1, false);
    auto* bytes = static_cast<char*> (out.getData());
    std::memcpy (bytes, stateblock::magic, sizeof (stateblock::magic));
    const auto n = static_cast<juce::uint32> (length);
    bytes[4] = static_cast<char> (n & 0xff);
    bytes[5] = static_cast<char> ((n >> 8) & 0xff);
    bytes[6] = static_cast<char> ((n >> 16) & 0xff);
    bytes[7] = static_cast<char> ((n >> 24) & 0xff);
    std::memcpy (bytes + stateblock::headerSize, text.toRawUTF8(), length);
    bytes[stateblock::headerSize + length] = 0;
}

std::unique_ptr<juce::XmlElement> decodeStateBlock (const void* data, std::size_t size)
{
    if (data == nullptr || size < stateblock::headerSize)
        return nullptr;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    if (std::memcmp (bytes, stateblock::magic, sizeof (stateblock::magic)) != 0)
        return nullptr;

    // Compared as a difference, so that no sum can wrap on 32-bit builds.
    // An empty text is refused before anything reads it: a block of eight
    // bytes has none, not even the trailing zero.
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length == 0 || length > size - stateblock::headerSize
        || length > static_cast<juce::uint32> (std::numeric_limits<int>::max()))
        return nullptr;

    return xmlreader::parse (reinterpret_cast<const char*> (bytes + stateblock::headerSize), length);
}
