#include "ListEntries.h"

#include "framework/presets/URLs.h"

#include <gtest/gtest.h>

#include <thread>

TEST (URLsTest, FromCommaSeparatedDropsCaseDuplicatesAndBlanksWithoutTrimming)
{
    EXPECT_EQ (entriesOf (URLs::fromCommaSeparated ("[Fact]/1,[fact]/1,,[User]/a.xml")),
               juce::StringArray ("[Fact]/1", "[User]/a.xml"));
    EXPECT_EQ (entriesOf (URLs::fromCommaSeparated (" a, ,b ")), juce::StringArray (" a", "b "));
    EXPECT_EQ (entriesOf (URLs::fromCommaSeparated ("\"a,b\"")), juce::StringArray ("\"a", "b\""));
    EXPECT_TRUE (URLs::fromCommaSeparated ({}).isEmpty());
}

TEST (URLsTest, LooksUpIgnoringCase)
{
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
            for (int i = 0; i < 2000; ++i)
            {
                urls.addIfNotAlreadyThere ("[User]/" + juce::String (i % 50) + ".xml");
                urls.removeString ("[User]/" + juce::String ((i + 25) % 50) + ".xml");
            }
        });

    for (int i = 0; i < 2000; ++i)
    {
        const auto next = urls.getNextAfter ("[User]/1.xml");
        EXPECT_TRUE (next.isEmpty() || next.startsWith ("[User]/"));
    }

    writer.join();
    EXPECT_LE (urls.size(), 50);
}
