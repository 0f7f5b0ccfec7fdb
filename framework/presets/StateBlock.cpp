#include "framework/presets/StateBlock.h"

#include <cstring>
#include <limits>

namespace
{
// JUCE's parser quietly closes elements that a cut-off text leaves open. A
// block cut short must not load as a smaller preset, so the text has to end
// by closing its root element.
bool isComplete (const juce::String& xml, const juce::XmlElement& root)
{
    const auto end = xml.trimEnd();
    if (end.endsWith ("</" + root.getTagName() + ">"))
        return true;
    return end.endsWith ("/>") && root.getFirstChildElement() == nullptr;
}
} // namespace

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
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length > size - stateblock::headerSize || length > static_cast<juce::uint32> (std::numeric_limits<int>::max()))
        return nullptr;

    const auto* text = reinterpret_cast<const char*> (bytes + stateblock::headerSize);
    if (! juce::CharPointer_UTF8::isValidString (text, static_cast<int> (length)))
        return nullptr;

    const juce::String xml (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + length));
    juce::XmlDocument document (xml);
    auto element = document.getDocumentElement();
    if (element == nullptr || document.getLastParseError().isNotEmpty() || ! isComplete (xml, *element))
        return nullptr;
    return element;
}
