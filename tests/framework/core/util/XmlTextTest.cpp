/*
 * Writes typed values as XML text and reads them back through the typed getters. The round trip
 * passes through serialised text, so escaping and number formatting are tested along with the tree
 * itself. The other tests parse small literals to fix when a getter falls back to its default and
 * how children are matched.
 */
#include "framework/core/util/XmlText.h"

#include <gtest/gtest.h>

namespace
{
// Gives null when the text is not well-formed XML; tests with fixed literals use the result
// unchecked.
std::unique_ptr<juce::XmlElement> parse (const char* text)
{
    return juce::parseXML (juce::String (text));
}

TEST (XmlText, ValuesRoundTripThroughTextChildren)
{
    juce::XmlElement root ("Root");
    addTextChild (root, "Name", juce::String ("Tape & Echo"));
    // A string literal converts to bool more readily than to juce::String, so this makes sure that
    // it is stored as text.
    addTextChild (root, "Literal", "plain");
    addTextChild (root, "Count", 42);
    // The cast applies before the shift; 1 << 40 would not fit in a 32-bit int.
    addTextChild (root, "Big", (juce::int64) 1 << 40);
    addTextChild (root, "Ratio", 0.25);
    addTextChild (root, "On", true);

    const auto reread = parse (root.toString().toRawUTF8());
    ASSERT_NE (reread, nullptr);
    EXPECT_EQ (getChildText (*reread, "Name", "x"), juce::String ("Tape & Echo"));
    EXPECT_EQ (getChildText (*reread, "Literal", "x"), juce::String ("plain"));
    EXPECT_EQ (getChildInt (*reread, "Count", -1), 42);
    EXPECT_EQ (getChildInt64 (*reread, "Big", -1), (juce::int64) 1 << 40);
    EXPECT_DOUBLE_EQ (getChildDouble (*reread, "Ratio", -1.0), 0.25);
    EXPECT_TRUE (getChildBool (*reread, "On", false));
    EXPECT_EQ (getChildText (*reread, "On", "x"), juce::String ("true"));
}

TEST (XmlText, MissingChildGivesTheDefaultAndEmptyChildGivesNoText)
{
    // An empty child differs from a missing one for text, which reads as an empty string, but not
    // for numbers, where both give the default.
    const auto root = parse ("<Root><Empty/></Root>");

    EXPECT_EQ (getChildText (*root, "Missing", "fallback"), juce::String ("fallback"));
    EXPECT_EQ (getChildText (*root, "Empty", "fallback"), juce::String());
    EXPECT_EQ (getChildInt (*root, "Empty", 7), 7);
    EXPECT_EQ (getChildInt (*root, "Missing", 7), 7);
    EXPECT_DOUBLE_EQ (getChildDouble (*root, "Empty", 1.5), 1.5);
    EXPECT_TRUE (hasChildElement (*root, "Empty"));
    EXPECT_FALSE (hasChildElement (*root, "Missing"));
}

TEST (XmlText, BoolsReadOnlyTheFourSpellings)
{
    // "yes" is not a known spelling, so C follows whichever default is passed. B and D are read as
    // false against a default of true.
    const auto root = parse ("<Root><A>1</A><B>0</B><C>yes</C><D>false</D><E>True</E></Root>");

    EXPECT_TRUE (getChildBool (*root, "A", false));
    EXPECT_FALSE (getChildBool (*root, "B", true));
    EXPECT_TRUE (getChildBool (*root, "C", true));
    EXPECT_FALSE (getChildBool (*root, "C", false));
    EXPECT_FALSE (getChildBool (*root, "D", true));
    EXPECT_TRUE (getChildBool (*root, "E", true));
}

TEST (XmlText, ElementReadersUseTheElementsOwnText)
{
    juce::XmlElement number ("N");
    // Here the value is the text of the element itself, with no child element around it.
    addText (number, 12);
    EXPECT_EQ (getElementText (number), juce::String ("12"));
    EXPECT_EQ (getElementInt (number, 0), 12);
    EXPECT_EQ (getElementInt64 (number, 0), 12);

    juce::XmlElement flag ("F");
    addText (flag, false);
    EXPECT_FALSE (getElementBool (flag, true));

    juce::XmlElement value ("V");
    addText (value, 2.5);
    EXPECT_DOUBLE_EQ (getElementDouble (value, 0.0), 2.5);

    const juce::XmlElement empty ("E");
    EXPECT_EQ (getElementText (empty), juce::String());
    EXPECT_EQ (getElementInt (empty, 3), 3);
}

TEST (XmlText, FindChildWithAttributeComparesCaseSensitively)
{
    const auto root = parse (R"(<Root><Key id="Save"/><Other id="undo"/><Key id="undo"/><Key/></Root>)");

    // Index 2 is the second Key: Other has the same id but the wrong tag, and "Save" does not
    // match "save".
    EXPECT_EQ (findChildWithAttribute (*root, "Key", "id", "undo"), root->getChildElement (2));
    EXPECT_EQ (findChildWithAttribute (*root, "Key", "id", "save"), nullptr);
    EXPECT_EQ (findChildWithAttribute (*root, "Key", "id", ""), nullptr);
}
} // namespace
