/*
 * Checks the binary block that carries a preset's XML: four magic bytes, a little-endian length,
 * the text and a closing zero. One helper goes through writeStateBlock and gives blocks as the
 * program writes them; the other puts the same fields together by hand, so that the magic, the
 * length or the zero can be wrong. Both kinds then go to decodeStateBlock, which has to answer
 * with an element or with null.
 */
#include "framework/presets/StateBlock.h"
#include "tests/framework/presets/HostileXml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
juce::MemoryBlock blockOf (const juce::String& xml)
{
    const auto element = juce::parseXML (xml);
    juce::MemoryBlock block;
    // The text passed in has to parse, since the element is dereferenced right away.
    writeStateBlock (*element, block);
    return block;
}

juce::MemoryBlock rawBlock (const char* magic, juce::uint32 length, const juce::String& text, bool zero)
{
    juce::MemoryOutputStream out;
    out.write (magic, 4);
    // writeInt stores the low byte first, and the cast keeps the bits: 0xffffffff goes out as four
    // ff bytes.
    out.writeInt (static_cast<int> (length));
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (zero)
        out.writeByte (0);
    return out.getMemoryBlock();
}
} // namespace

TEST (StateBlock, LaysOutMagicLittleEndianLengthTextAndOneUncountedZero)
{
    // An element whose default text form is exactly 100 bytes long.
    juce::XmlElement element ("P");
    element.setAttribute ("a", juce::String());
    // With an empty value this is the length of everything else; each x then adds one byte, which
    // brings the text to 100.
    const auto overhead = static_cast<int> (element.toString().getNumBytesAsUTF8());
    element.setAttribute ("a", juce::String::repeatedString ("x", 100 - overhead));
    const auto text = element.toString();
    ASSERT_EQ (text.getNumBytesAsUTF8(), 100u);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    // Old contents have to be replaced: 4 + 4 + 100 + 1 gives 109 bytes, where appending to
    // "stale" would give 114.
    juce::MemoryBlock block ("stale", 5);
    writeStateBlock (element, block);

    ASSERT_EQ (block.getSize(), 109u);
    const auto* bytes = static_cast<const unsigned char*> (block.getData());
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (bytes[4], 100);
    EXPECT_EQ (bytes[5], 0);
    EXPECT_EQ (bytes[6], 0);
    EXPECT_EQ (bytes[7], 0);
    EXPECT_EQ (std::memcmp (bytes + 8, text.toRawUTF8(), 100), 0);
    EXPECT_EQ (bytes[108], 0);
}

TEST (StateBlock, RoundTripsUtf8Text)
{
    // The letter e is spelled \x65 because a plain e is a hex digit and would be read as part of
    // \x9f.
    const auto block =
        blockOf (juce::String::fromUTF8 ("<Program Name=\"Gr\xc3\xbc\xc3\x9f\x65 \xe2\x86\x92 tape\"/>"));
    const auto element = decodeStateBlock (block.getData(), block.getSize());
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getStringAttribute ("Name"),
               juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f\x65 \xe2\x86\x92 tape"));
}

TEST (StateBlock, RefusesBlocksThatDoNotHoldOneElementInsideTheData)
{
    const juce::String text = "<Program><Parameters Mix=\"0.5\"/></Program>";
    const auto n = static_cast<juce::uint32> (text.length());
    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
    };
    // The text and its zero provide n + 1 bytes, so n + 2 is one too many. 0xfffffff8 plus the 8
    // header bytes wraps to 0 in 32 bits, which would pass a bounds check done by adding. n - 3
    // stays inside the data but cuts the closing tag to "</Progr".
    const Case cases[] = {
        { "wrong magic", rawBlock ("VC3!", n, text, true) },
        { "length past the end", rawBlock ("VC2!", n + 2, text, true) },
        { "huge length", rawBlock ("VC2!", 0xffffffffu, text, true) },
        { "length just below 2^32 minus header", rawBlock ("VC2!", 0xfffffff8u, text, true) },
        { "not XML", rawBlock ("VC2!", 5, "hello", true) },
        { "truncated text", rawBlock ("VC2!", n - 3, text, true) },
        { "empty text", rawBlock ("VC2!", 0, {}, true) },
        { "header only, cut", juce::MemoryBlock ("VC2!\x05", 5) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (decodeStateBlock (c.block.getData(), c.block.getSize()), nullptr) << c.name;

    EXPECT_EQ (decodeStateBlock (nullptr, 0), nullptr);
}

TEST (StateBlock, ToleratesAMissingZeroAndTrailingBytes)
{
    const juce::String text = "<Program/>";
    const auto n = static_cast<juce::uint32> (text.length());
    const auto trimmed = rawBlock ("VC2!", n, text, false);
    EXPECT_NE (decodeStateBlock (trimmed.getData(), trimmed.getSize()), nullptr);

    auto padded = rawBlock ("VC2!", n, text, true);
    padded.append ("junk", 4);
    EXPECT_NE (decodeStateBlock (padded.getData(), padded.getSize()), nullptr);
}

// Eight bytes from a host, not even the trailing zero: nothing past them is
// read (AddressSanitizer reports the read of a ninth byte).
TEST (StateBlock, RefusesAnEmptyTextWithoutReadingPastTheBlock)
{
    const std::vector<char> block { 'V', 'C', '2', '!', 0, 0, 0, 0 };
    EXPECT_EQ (decodeStateBlock (block.data(), block.size()), nullptr);
}

TEST (StateBlock, RefusesTextsThatCrashOrHangAnXmlParser)
{
    for (const auto& [name, text] : hostilexml::cases())
        for (const bool zero : { true, false })
        {
            const auto block = hostilexml::stateBlock (text, zero);
            // The copy ends where the block ends, so a read past it leaves the allocation instead
            // of landing in spare bytes.
            const std::vector<char> exact (static_cast<const char*> (block.getData()),
                                           static_cast<const char*> (block.getData()) + block.getSize());
            EXPECT_EQ (decodeStateBlock (exact.data(), exact.size()), nullptr) << name;
        }

    // The 15 bytes of the cut-off reference, as a host would hand them over.
    EXPECT_EQ (hostilexml::stateBlock ("<a>&#x", true).getSize(), 15u);
}
