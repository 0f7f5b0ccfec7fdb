/*
 * Checks the program's own XML parser against JUCE's and against input it has to refuse. Ordinary
 * texts go through both parsers and the trees are compared, while malformed, badly encoded or
 * hostile texts have to give null. The limits on depth and on attribute names are tested from both
 * sides: the limit itself passes and one more fails, so a change to either constant carries over
 * to the tests.
 */
#include "framework/presets/XmlReader.h"
#include "tests/framework/presets/HostileXml.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::unique_ptr<juce::XmlElement> parseBytes (const std::string& text)
{
    // Exactly the bytes, with nothing after them to stop a read past the end.
    const std::vector<char> bytes (text.begin(), text.end());
    return xmlreader::parse (bytes.data(), bytes.size());
}

// Builds one element with count different attribute names, all with empty values: for 2 the text
// is <a n0="" n1=""/>.
juce::String attributeNames (int count)
{
    juce::String text = "<a";
    for (int i = 0; i < count; ++i)
        text << " n" << i << "=\"\"";
    return text + "/>";
}
} // namespace

TEST (XmlReader, RefusesTheTextsThatBreakJucesParser)
{
    for (const auto& [name, text] : hostilexml::cases())
        EXPECT_EQ (parseBytes (text), nullptr) << name;
}

// Every text the program meets parses to the tree JUCE's parser gives.
TEST (XmlReader, BuildsTheTreeJucesParserBuilds)
{
    juce::XmlElement written ("Program");
    // The value holds characters that mean something in markup as well as letters of two and three
    // bytes, so both the escapes and the encoding have to survive the trip through text.
    written.setAttribute ("Name", juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f\x65 \xe2\x86\x92 \"tape\" & <echo>"));
    written.setAttribute ("Notes", "line\r\nnext\ttab \x01 control");
    written.createNewChildElement ("Parameters")->setAttribute ("Mix", 0.5);
    written.createNewChildElement ("MIDIProgramChangeList")->addTextElement ("  some text  ");

    // Between them the texts cover a declaration, comments, a processing instruction, CDATA, both
    // kinds of quotes, decimal and hex references, and blanks between elements, which is where two
    // parsers could build different text nodes.
    const juce::String texts[] = {
        written.toString(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Bank Version=\"1\"><Program Name=\"A\"/>\r\n  "
        "<Program Name=\"B\"><Parameters Noise=\"0.25\" Delay=\"0.1\"/></Program></Bank>\r\n",
        "  <?xml version=\"1.0\"?><a x='single' y=\"&#x41;&#66;&amp;&quot;&apos;&lt;&gt;\"/>",
        "<!-- before --><a>text &lt;here&gt;<b/> more<![CDATA[raw <cdata> & ]]></a>",
        "<a>   <b/>\r\n   <c>  </c></a>",
        "<a><?pi data?><b/></a>",
        "<a/>\n",
    };
    for (const auto& text : texts)
    {
        const auto ours = xmlreader::parse (text);
        const auto juces = juce::parseXML (text);
        ASSERT_NE (ours, nullptr) << text;
        ASSERT_NE (juces, nullptr) << text;
        // With false the order of attributes counts too, so the parser has to keep them as they
        // are written.
        EXPECT_TRUE (ours->isEquivalentTo (juces.get(), false)) << text << "\n" << ours->toString();
    }
}

TEST (XmlReader, RefusesWhatIsNotOneWellFormedElement)
{
    const std::pair<const char*, juce::String> cases[] = {
        { "empty", "" },
        { "no element", "just text" },
        { "unclosed", "<a><b/>" },
        { "cut inside a tag", "<a><b x=\"1" },
        { "mismatched", "<a><b></a></b>" },
        { "repeated attribute", "<a x=\"1\" x=\"2\"/>" },
        { "too many attribute names", attributeNames (xmlreader::maxAttributeNames + 1) },
        { "nested one level too deep", juce::String (hostilexml::nested (xmlreader::maxDepth + 1)) },
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ (xmlreader::parse (text), nullptr) << name;

    // The size leaves out the literal's closing zero. The bytes ff and fe occur in no UTF-8 text.
    const char invalidUtf8[] = "<a n=\"\xff\xfe\"/>";
    EXPECT_EQ (xmlreader::parse (invalidUtf8, sizeof (invalidUtf8) - 1), nullptr);
    EXPECT_EQ (xmlreader::parse (nullptr, 4), nullptr);
}

// JUCE sizes a string by the shortest spelling of each character but copies
// the bytes as they stand, so a longer spelling writes past the string's end.
TEST (XmlReader, RefusesTextThatIsNotStrictUtf8)
{
    // The bytes e0 80 bc carry the bits of 0x3c, which fits in one byte, so three are too many. ed
    // a0 80 gives U+D800, a surrogate, and f4 90 80 80 gives 0x110000, one past the last code
    // point.
    const std::pair<const char*, std::string> refused[] = {
        { "'<' in two bytes", "\xc1\xbc" },       { "zero in two bytes", "\xc0\x80" },
        { "'<' in three bytes", "\xe0\x80\xbc" }, { "'<' in four bytes", "\xf0\x80\x80\xbc" },
        { "a surrogate", "\xed\xa0\x80" },        { "past the last code point", "\xf4\x90\x80\x80" },
        { "a lone continuation byte", "\x80" },   { "cut short", "\xe2\x86" },
    };
    for (const auto& [name, bytes] : refused)
    {
        // Attribute values and element text are both tried, as a check in one place would not
        // cover the other.
        EXPECT_EQ (parseBytes ("<a n=\"" + bytes + "\"/>"), nullptr) << name;
        EXPECT_EQ (parseBytes ("<a>" + bytes + "</a>"), nullptr) << name;
    }

    // These sit next to the refused ones: f4 8f bf bf is U+10FFFF, the last code point, and ef bf
    // bd is U+FFFD, which decoders often put in place of bad input but which is valid when it is
    // really there.
    for (const std::string bytes : { "\xc3\xbc", "\xe2\x86\x92", "\xef\xbf\xbd", "\xf4\x8f\xbf\xbf" })
    {
        const auto element = parseBytes ("<a n=\"" + bytes + "\"/>");
        ASSERT_NE (element, nullptr) << bytes;
        EXPECT_EQ (element->getStringAttribute ("n"), juce::String::fromUTF8 (bytes.data(), (int) bytes.size()));
    }
}

TEST (XmlReader, AcceptsTheLimitsThemselves)
{
    const auto deepest = xmlreader::parse (juce::String (hostilexml::nested (xmlreader::maxDepth)));
    ASSERT_NE (deepest, nullptr);
    // The root is a level of its own, so the count starts at 1.
    int depth = 1;
    for (auto* element = deepest.get(); element->getFirstChildElement() != nullptr;
         element = element->getFirstChildElement())
        ++depth;
    EXPECT_EQ (depth, xmlreader::maxDepth);

    const auto widest = xmlreader::parse (attributeNames (xmlreader::maxAttributeNames));
    ASSERT_NE (widest, nullptr);
    EXPECT_EQ (widest->getNumAttributes(), xmlreader::maxAttributeNames);
    EXPECT_EQ (widest->getAttributeName (0), "n0");

    // Names used again in other elements count once.
    juce::String repeated = "<a>";
    // Twice as many attributes as the limit, but all with one name, so the text passes only if
    // different names are counted and not attributes.
    for (int i = 0; i < 2 * xmlreader::maxAttributeNames; ++i)
        repeated << "<b Name=\"" << i << "\"/>";
    const auto many = xmlreader::parse (repeated + "</a>");
    ASSERT_NE (many, nullptr);
    EXPECT_EQ (many->getNumChildElements(), 2 * xmlreader::maxAttributeNames);
    EXPECT_EQ (many->getChildElement (7)->getStringAttribute ("Name"), "7");
}

TEST (XmlReader, TheTextEndsAtItsFirstZeroByte)
{
    // The size takes in both zeros, the junk and the literal's own closing zero, so the parser has
    // to stop by itself at the first zero.
    const char padded[] = "<Program Name=\"P\"/>\0\0junk";
    const auto element = xmlreader::parse (padded, sizeof (padded));
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getStringAttribute ("Name"), "P");
}
