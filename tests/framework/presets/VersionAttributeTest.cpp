/*
 * Checks that a "Version" attribute is read as a whole number that is clamped to the range of int,
 * and that a written version reads back.
 */
#include "framework/presets/VersionAttribute.h"

#include <gtest/gtest.h>

#include <limits>

TEST (VersionAttribute, ReadsTheLeadingWholeNumberWithoutOverflowing)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // 4294967299 is 2^32 + 3: arithmetic that wraps at 32 bits would make it 3, a plausible
    // version, instead of the maximum.
    const Case cases[] = {
        { "3", 3 },
        { " 2", 2 },
        { "3abc", 3 },
        { "", 0 },
        { "x", 0 },
        { "-2147483648", std::numeric_limits<int>::min() },
        { "99999999999999999999999", std::numeric_limits<int>::max() },
        { "-99999999999999999999999", std::numeric_limits<int>::min() },
        { "4294967299", std::numeric_limits<int>::max() },
    };
    for (const auto& c : cases)
    {
        juce::XmlElement program ("Program");
        program.setAttribute ("Version", c.text);
        EXPECT_EQ (getVersionAttribute (program), c.expected) << c.text;
    }
    // A missing attribute reads as 0, like an empty one.
    EXPECT_EQ (getVersionAttribute (juce::XmlElement ("Program")), 0);

    juce::XmlElement program ("Program");
    setVersionAttribute (program, 3);
    EXPECT_EQ (getVersionAttribute (program), 3);
}
