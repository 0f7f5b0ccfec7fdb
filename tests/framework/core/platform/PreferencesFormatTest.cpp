/*
 * Feeds XML text to the preferences reader and checks which documents it refuses, which single
 * values it drops and what text it returns for the rest. A refused document gives no result at
 * all, while a readable one gives a map from names to values. The writer is tested by sending its
 * document back through the same reader. Values that hold markup come back as text, which the
 * tests parse a second time with xmlreader.
 */
#include "ManyEntries.h"

#include "framework/core/platform/PreferencesFormat.h"
#include "framework/presets/XmlReader.h"

#include <gtest/gtest.h>

#include "tests/framework/presets/HostileXml.h"

#include <optional>
#include <string>

namespace
{
// No value means the text was refused as a whole, which differs from an empty map.
std::optional<preferences::Values> read (const std::string& text)
{
    return preferences::readValues (text.data(), text.size());
}

// The content goes in unescaped, as markup. The "Kept" entry beside it shows whether trouble in
// one value spreads to another.
std::string inValue (const char* name, const std::string& content)
{
    return "<PROPERTIES><VALUE name=\"Kept\" val=\"yes\"/><VALUE name=\"" + std::string (name) + "\">" + content
           + "</VALUE></PROPERTIES>";
}

const std::string byteOrderMark = "\xef\xbb\xbf";
} // namespace

// The files JUCE's own parser crashes on, hangs on or overflows its stack
// with, in the shapes a user's preferences file took.
TEST (PreferencesFormat, FilesThatAreNoPreferencesDocumentReadAsNothing)
{
    // The instruction's literal is split because its two question marks followed by > would form a
    // trigraph. The byte C1 occurs in no valid UTF-8, as it could only begin an overlong form.
    const std::pair<const char*, std::string> cases[] = {
        { "malformed, with mixed content", "<PROPERTIES><VALUE name=\"a\">x<b><c/>" },
        { "mark, then an instruction inside the element", byteOrderMark
                                                              + "<PROPERTIES><?"
                                                                "?>>" },
        { "mark, then 30,000 nested elements", byteOrderMark + hostilexml::nested (30000) },
        { "another document element", "<PROPERTY><VALUE name=\"a\" val=\"1\"/></PROPERTY>" },
        { "not strict UTF-8", "<PROPERTIES><VALUE name=\"a\" val=\"\xc1\xbc\"/></PROPERTIES>" },
        { "empty", "" },
        { "text", "Author=Ann" },
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ (read (text), std::nullopt) << name;
    for (const auto& [name, text] : hostilexml::cases())
        EXPECT_EQ (read (text), std::nullopt) << name;
}

TEST (PreferencesFormat, ReadsValuesAsJucesPropertiesFileWritesThem)
{
    const auto values = read (byteOrderMark
                              + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n"
                                "  <VALUE name=\"Author\" val=\"Ann &amp; &lt;Bob&gt;&#10;&#233;\"/>\r\n"
                                "  <VALUE name=\"Mappings\">\r\n"
                                "    <MIDI-MAPPINGS Mode=\"Per-channel\">\r\n"
                                "      <MAPPING Id=\"Mix\" Cc=\"7\"/>\r\n"
                                "    </MIDI-MAPPINGS>\r\n"
                                "  </VALUE>\r\n"
                                "  <VALUE name=\"Text\">plain &amp; simple</VALUE>\r\n"
                                "  <VALUE val=\"no name\"/>\r\n"
                                "  <OTHER name=\"Other\" val=\"1\"/>\r\n"
                                "  <VALUE name=\"Twice\" val=\"first\"/>\r\n"
                                "  <VALUE name=\"Twice\" val=\"second\"/>\r\n"
                                "  <VALUE name=\"Empty\"/>\r\n"
                                "</PROPERTIES>\r\n");
    ASSERT_TRUE (values.has_value());
    // Author, Mappings, Text, Twice and Empty. The entry without a name and the element that is
    // not a VALUE are passed over, and the repeated name counts once.
    EXPECT_EQ (values->size(), 5u);
    // Character references in an attribute are decoded: &#10; becomes a line feed and &#233; the
    // two bytes C3 A9.
    EXPECT_EQ (values->at ("Author"), juce::CharPointer_UTF8 ("Ann & <Bob>\n\xc3\xa9"));
    // Content between the tags is handed on as it was written, so its entity stays encoded, unlike
    // in an attribute.
    EXPECT_EQ (values->at ("Text"), "plain &amp; simple");
    // The later of two entries with the same name wins.
    EXPECT_EQ (values->at ("Twice"), "second");
    EXPECT_EQ (values->at ("Empty"), "");

    // The value is the markup as text, so its structure shows only after parsing it again.
    const auto mappings = xmlreader::parse (values->at ("Mappings"));
    ASSERT_NE (mappings, nullptr);
    EXPECT_EQ (mappings->getStringAttribute ("Mode"), "Per-channel");
    ASSERT_NE (mappings->getChildByName ("MAPPING"), nullptr);
    EXPECT_EQ (mappings->getChildByName ("MAPPING")->getIntAttribute ("Cc"), 7);
}

// A value the reader cannot take costs that value alone.
TEST (PreferencesFormat, AValueHeldAsMarkupIsKeptAsTextOrDroppedAlone)
{
    const auto mixed = read (inValue ("Author", "<a>x<b><c/></b></a>"));
    ASSERT_TRUE (mixed.has_value());
    EXPECT_EQ (mixed->at ("Kept"), "yes");
    const auto tree = xmlreader::parse (mixed->at ("Author"));
    ASSERT_NE (tree, nullptr);
    // Text before an element must survive as the first child, ahead of b.
    EXPECT_TRUE (tree->getFirstChildElement()->isTextElement());
    EXPECT_NE (tree->getChildByName ("b"), nullptr);

    // The depth limit applies to the value's own markup; the two elements around it do not use up
    // any of it.
    const auto deepest = read (inValue ("Deep", hostilexml::nested (xmlreader::maxDepth)));
    ASSERT_TRUE (deepest.has_value());
    EXPECT_EQ (deepest->size(), 2u);

    // One level past the limit and far past it must end alike, with the document read and only
    // "Kept" left.
    for (const int levels : { xmlreader::maxDepth + 1, 30000 })
    {
        const auto tooDeep = read (inValue ("Deep", hostilexml::nested (levels)));
        ASSERT_TRUE (tooDeep.has_value()) << levels;
        EXPECT_EQ (tooDeep->size(), 1u) << levels;
        EXPECT_EQ (tooDeep->at ("Kept"), "yes") << levels;
    }
}

// Whatever a value holds, it is written as text and read back unchanged.
TEST (PreferencesFormat, EveryValueIsWrittenAsTextAndReadsBackTheSame)
{
    // False makes the keys case-sensitive; otherwise "Case" and "case" below would be one entry.
    juce::StringPairArray values (false);
    values.set ("Author", "<a>x<b><c/></b></a>");
    // Deeper than the reader accepts as markup, which shows that nesting does not matter once the
    // value is plain text.
    values.set ("Deep", hostilexml::nested (xmlreader::maxDepth + 40));
    // Holds signs and white space that need escaping in an attribute, a control character, and
    // characters of two and four UTF-8 bytes.
    values.set ("Signs", juce::CharPointer_UTF8 ("\"&'<>\t\r\n \x01 \xc3\xa9 \xf0\x9f\x8e\xb8"));
    values.set ("Case", "1");
    values.set ("case", "2");
    for (const auto& [name, text] : hostilexml::cases())
        values.set (name, juce::String (text));

    const auto document = preferences::createDocument (values);
    // An entry without children carries its value in an attribute; markup or text between the tags
    // would count as a child.
    for (const auto* entry : document.getChildIterator())
        EXPECT_EQ (entry->getNumChildElements(), 0) << entry->getStringAttribute ("name");

    int index = 0;
    for (const auto* entry : document.getChildIterator())
        EXPECT_EQ (entry->getStringAttribute ("name"), values.getAllKeys()[index++]) << "in the set's order";

    const auto text = document.toString().toStdString();
    const auto readBack = read (text);
    ASSERT_TRUE (readBack.has_value());
    // Stops the test before at() could throw for a missing name.
    ASSERT_EQ (readBack->size(), static_cast<size_t> (values.size()));
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ (readBack->at (values.getAllKeys()[i]), values.getAllValues()[i]) << values.getAllKeys()[i];
}

// No file the program writes comes near the bound; one past it, like one of
// 150,000 entries, under the size cap, that froze every start, reads as
// nothing. Text and comments between entries are no entries.
TEST (PreferencesFormat, AFileOfMoreEntriesThanTheProgramWritesReadsAsNothing)
{
    // The bound itself is still accepted and the first count above it is not. The counts include
    // the "Author" entry, which preferencesWithEntries() writes first.
    const std::pair<std::size_t, bool> cases[] = {
        { preferences::maxEntries, true },
        { preferences::maxEntries + 1, false },
        { 150000, false },
    };
    for (const auto& [count, reads] : cases)
    {
        const auto values = read (preferencesWithEntries (count));
        ASSERT_EQ (values.has_value(), reads) << count;
        if (reads)
        {
            // The generated names all differ, so the map holds as many values as the file has
            // entries.
            EXPECT_EQ (values->size(), count);
        }
    }

    // With a limit of 1, counting either comment or the text as an entry would make this document
    // too large.
    const std::string mixed = "<PROPERTIES><!-- a --> text <VALUE name=\"a\" val=\"1\"/><!-- b --></PROPERTIES>";
    const auto one = preferences::readValues (mixed.data(), mixed.size(), 1);
    ASSERT_TRUE (one.has_value());
    EXPECT_EQ (one->at ("a"), "1");
}
