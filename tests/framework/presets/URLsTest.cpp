/*
 * Checks the list of preset addresses and the comma-separated text it is stored as. Text goes in
 * through fromCommaSeparated and out through joinWithCommas, and the two have to agree on when a
 * field is quoted, or stored entries would come back split. The other tests work on the list
 * itself: lookups that ignore case, stepping that wraps around, copies that do not share changes,
 * and use from two threads at once.
 */
#include "ListEntries.h"

#include "framework/presets/URLs.h"

#include <gtest/gtest.h>

#include <thread>

TEST (URLsTest, FromCommaSeparatedDropsCaseDuplicatesAndBlanksWithoutTrimming)
{
    // The first spelling of a repeated address stays, so "[fact]/1" is dropped in favour of
    // "[Fact]/1", and the empty field between two commas goes too.
    EXPECT_EQ (entriesOf (URLs::fromCommaSeparated ("[Fact]/1,[fact]/1,,[User]/a.xml")),
               juce::StringArray ("[Fact]/1", "[User]/a.xml"));
    // A field of blanks counts as empty, but blanks around other text belong to the entry.
    EXPECT_EQ (entriesOf (URLs::fromCommaSeparated (" a, ,b ")), juce::StringArray (" a", "b "));
    EXPECT_TRUE (URLs::fromCommaSeparated ({}).isEmpty());
}

// Any name the library lists may be a favourite: a folder made outside the
// program may hold commas and quotes.
TEST (URLsTest, EveryEntryComesBackFromTheStoredText)
{
    // The entries mix the characters that the stored form itself uses, such as a lone quote or the
    // three characters quote, comma, quote, so that a missing escape changes the number or text of
    // the entries.
    const juce::StringArray cases[] = {
        { "[User]/Dub, Tape/Echo.xml" },
        { "[User]/a.xml", "[User]/Dub, Tape/Echo.xml", "[Fact]/2" },
        { "[User]/,/,.xml", "[User]/x,", ",[User]/y" },
        { "[User]/\"Dub\", \"Tape\"/E.xml", "\"[User]/q.xml\"", "\"", "\",\"" },
        { "[User]/Line\nBreak.xml", "[User]/a\"\",b.xml" },
    };
    for (const auto& entries : cases)
    {
        const auto text = URLs (entries).joinWithCommas();
        EXPECT_EQ (entriesOf (URLs::fromCommaSeparated (text)), entries) << text;
    }
}

// Only entries that need it are quoted: older versions split the text at
// every comma, and still read every other entry as it is.
TEST (URLsTest, OnlyEntriesWithACommaOrALeadingQuoteAreQuoted)
{
    EXPECT_EQ (URLs (juce::StringArray ("[User]/a.xml", "[User]/Dub, Tape/Echo.xml", "[Fact]/2")).joinWithCommas(),
               "[User]/a.xml,\"[User]/Dub, Tape/Echo.xml\",[Fact]/2");
    // Quotes inside an entry need no quoting, since only a quote at the start could be mistaken
    // for an opening one. The entry "x with its leading quote is wrapped and its own quote
    // doubled, which gives three quotes, x and one more.
    EXPECT_EQ (URLs (juce::StringArray ("[User]/My \"Best\".xml", "\"x")).joinWithCommas(),
               "[User]/My \"Best\".xml,\"\"\"x\"");
}

// What earlier versions wrote, and what a hand may have made of it, reads
// as it always did: only a field that is quoted as a whole, up to a comma or
// the end, is read as one entry.
TEST (URLsTest, TextsOfEarlierVersionsReadAsBefore)
{
    // A quote opens a field only if a matching one closes it right before a comma or the end. In
    // "a"",b the two quotes after a count as one escaped quote, so nothing closes the field and
    // the text splits at the comma with its quotes kept. In "Dub,"Tape"/E.xml a T follows the
    // second quote, which rules out quoting as well.
    const std::pair<const char*, juce::StringArray> cases[] = {
        { "[User]/a.xml,[Fact]/3", { "[User]/a.xml", "[Fact]/3" } },
        { "[User]/Dub, Tape/Echo.xml", { "[User]/Dub", " Tape/Echo.xml" } },
        { "[User]/My \"Best\".xml,[User]/b.xml", { "[User]/My \"Best\".xml", "[User]/b.xml" } },
        { "[User]/a\"b,c\"d.xml", { "[User]/a\"b", "c\"d.xml" } },
        { "\"[User]/a.xml", { "\"[User]/a.xml" } },
        { "\"[User]/a\".xml,b", { "\"[User]/a\".xml", "b" } },
        { "\"a\"\",b", { "\"a\"\"", "b" } },
        { "[User]/a,\"Dub,\"Tape\"/E.xml", { "[User]/a", "\"Dub", "\"Tape\"/E.xml" } },
        { ",[User]/a.xml,,", { "[User]/a.xml" } },
        { "\"", { "\"" } },
    };
    for (const auto& [text, entries] : cases)
        EXPECT_EQ (entriesOf (URLs::fromCommaSeparated (text)), entries) << text;
}

TEST (URLsTest, QuotedFieldsAreOneEntry)
{
    // Once unquoted, an entry obeys the same rules as a plain one: empty and blank entries go, and
    // a different case does not make a new entry.
    const std::pair<const char*, juce::StringArray> cases[] = {
        { "\"a,b\"", { "a,b" } },
        { "x,\"a,b\",y", { "x", "a,b", "y" } },
        { "\"say \"\"hi\"\"\"", { "say \"hi\"" } },
        { "\"\",\"  \",a", { "a" } },
        { "\"[User]/A.xml\",[user]/a.xml", { "[User]/A.xml" } },
    };
    for (const auto& [text, entries] : cases)
        EXPECT_EQ (entriesOf (URLs::fromCommaSeparated (text)), entries) << text;
}

TEST (URLsTest, LooksUpIgnoringCase)
{
    // Building from a StringArray keeps both spellings of a.xml, unlike reading from text. That is
    // why the size is 3 here, why the next new entry lands at index 3, and why one removeString
    // call has to take out two entries.
    URLs urls (juce::StringArray ("[User]/A.xml", "[Fact]/2", "[user]/a.XML"));

    EXPECT_TRUE (urls.contains ("[USER]/a.xml"));
    EXPECT_FALSE (urls.contains ("[User]/b.xml"));
    EXPECT_FALSE (URLs().contains ({}));

    urls.addIfNotAlreadyThere ("[FACT]/2");
    EXPECT_EQ (urls.size(), 3);
    urls.addIfNotAlreadyThere ("[Fact]/3");
    EXPECT_EQ (urls.get (3), "[Fact]/3");

    urls.removeString ("[USER]/a.xml");
    EXPECT_EQ (entriesOf (urls), juce::StringArray ("[Fact]/2", "[Fact]/3"));
    EXPECT_EQ (urls.joinWithCommas(), "[Fact]/2,[Fact]/3");

    urls.clear();
    EXPECT_TRUE (urls.isEmpty());
}

TEST (URLsTest, GetOutOfRangeIsEmpty)
{
    const URLs urls (juce::StringArray ("a"));
    EXPECT_EQ (urls.get (-1), "");
    EXPECT_EQ (urls.get (1), "");
}

TEST (URLsTest, NextAndPreviousWrapAround)
{
    // An address that is not in the list counts as standing outside both ends: the next one is the
    // first entry and the previous one the last.
    const URLs urls (juce::StringArray ("a", "b", "c"));
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // address, next, previous
        { "a", "b", "c" },
        { "B", "c", "a" },
        { "c", "a", "b" },
        { "absent", "a", "c" },
    };

    for (const auto& [address, next, previous] : cases)
    {
        EXPECT_EQ (urls.getNextAfter (address), next) << address;
        EXPECT_EQ (urls.getPreviousBefore (address), previous) << address;
    }

    const URLs single (juce::StringArray ("only"));
    EXPECT_EQ (single.getNextAfter ("x"), "only");
    EXPECT_EQ (single.getNextAfter ("only"), "only");
    EXPECT_EQ (single.getPreviousBefore ("only"), "only");

    EXPECT_EQ (URLs().getNextAfter ("a"), "");
    EXPECT_EQ (URLs().getPreviousBefore ("a"), "");
}

TEST (URLsTest, CopiesAreIndependent)
{
    URLs original (juce::StringArray ("a"));
    URLs copy (original);
    URLs assigned;
    assigned = original;
    original.addIfNotAlreadyThere ("b");

    EXPECT_EQ (copy.size(), 1);
    EXPECT_EQ (assigned.size(), 1);
}

TEST (URLsTest, OneListSharedBetweenThreads)
{
    URLs urls;
    std::thread writer (
        [&urls]
        {
            // Round 0 adds 0.xml and round 25 removes it again, so the list keeps growing and
            // shrinking while the other thread reads it.
            for (int i = 0; i < 2000; ++i)
            {
                urls.addIfNotAlreadyThere ("[User]/" + juce::String (i % 50) + ".xml");
                urls.removeString ("[User]/" + juce::String ((i + 25) % 50) + ".xml");
            }
        });

    for (int i = 0; i < 2000; ++i)
    {
        const auto next = urls.getNextAfter ("[User]/1.xml");
        // The reader may meet the list in any state, so the check accepts no entry or a whole
        // address, but not a torn string.
        EXPECT_TRUE (next.isEmpty() || next.startsWith ("[User]/"));
    }

    // The writer holds a reference to the list, so it has to end before the final size is read and
    // before the list goes away. Its names run from 0 to 49, hence at most 50 entries.
    writer.join();
    EXPECT_LE (urls.size(), 50);
}
