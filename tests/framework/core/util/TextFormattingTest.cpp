/*
 * Compares the number and date formatters with exact strings. The number tests cover rounding,
 * trimming of zeros and independence from the process locale. The date tests depend on the current
 * clock, so they build their expected text from the same time value and choose what to check by
 * the day of the year.
 */
#include "framework/core/util/TextFormatting.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace
{
struct NumberCase
{
    float value;
    int decimals;
    const char* expected;
};

TEST (FormatNumber, RoundsHalfAwayFromZeroWithoutNegativeZero)
{
    // 0.125 is exact in binary, so it is a true tie at two decimals and shows the rounding
    // direction. -0.004 rounds to zero and must lose its sign.
    const NumberCase cases[] = {
        { 2.5f, 0, "3" },       { -2.5f, 0, "-3" },      { -0.004f, 2, "0.00" },
        { 0.125f, 2, "0.13" },  { -0.125f, 2, "-0.13" }, { 1.0f, 3, "1.000" },
        { 440.0f, 1, "440.0" }, { 0.0f, 0, "0" },        { -0.0f, 1, "0.0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (formatNumber (c.value, c.decimals), juce::String (c.expected))
            << c.value << " with " << c.decimals << " decimals";
}

TEST (FormatNumber, HugeValuesAreNotCutShort)
{
    // The float nearest to 1e20 is exactly 100000002004087734272, so every digit before the point
    // is expected.
    EXPECT_EQ (formatNumber (1.0e20f, 2), juce::String ("100000002004087734272.00"));
}

TEST (FormatCompact, DropsTrailingZerosAndPoint)
{
    // 0.000016 becomes 0.00002 and 0.000001 becomes 0, so the fifth decimal is the last one kept.
    const std::pair<float, const char*> cases[] = {
        { 2.5f, "2.5" },    { 3.0f, "3" },       { 100.0f, "100" },
        { 0.000001f, "0" }, { -1.25f, "-1.25" }, { 0.000016f, "0.00002" },
    };

    for (const auto& [value, expected] : cases)
        EXPECT_EQ (formatCompact (value), juce::String (expected)) << value;
}

TEST (FormatTrimmed, DropsTrailingZerosAndPoint)
{
    // 100 and 1234 guard the zeros and digits before the point: trimming must stop there.
    const std::tuple<double, int, const char*> cases[] = {
        { 2.5, 3, "2.5" }, { 3.0, 3, "3" }, { 100.0, 2, "100" }, { 1234.0, 0, "1234" }, { 0.0, 4, "0" },
    };

    for (const auto& [value, decimals, expected] : cases)
        EXPECT_EQ (formatTrimmed (value, decimals), juce::String (expected)) << value;
}

// A host may run in the user's locale; every number the program writes
// keeps the full stop all the same, so texts never mix two formats.
TEST (FormatNumber, WritesAFullStopUnderADecimalCommaLocale)
{
    // Copied into a string because later setlocale calls may overwrite the buffer behind the
    // returned pointer.
    const std::string previous = std::setlocale (LC_ALL, nullptr);
    ASSERT_NE (std::setlocale (LC_ALL, "de_DE.UTF-8"), nullptr)
        << "de_DE.UTF-8 is not installed (scripts/install-deps.sh)";
    std::locale::global (std::locale ("de_DE.UTF-8"));
    const auto number = formatNumber (125.0f, 2);
    const auto compact = formatCompact (2.5f);
    const auto trimmed = formatTrimmed (2.5, 3);
    // Restoring the C++ locale also sets the C locale to "C", so the earlier C locale has to be
    // put back after it. Both happen before the checks.
    std::locale::global (std::locale::classic());
    std::setlocale (LC_ALL, previous.c_str());

    EXPECT_EQ (number, juce::String ("125.00"));
    EXPECT_EQ (compact, juce::String ("2.5"));
    EXPECT_EQ (trimmed, juce::String ("2.5"));
}

TEST (FormatRelativeDate, NamesTodayAndYesterday)
{
    const auto now = juce::Time::getCurrentTime();
    EXPECT_EQ (formatRelativeDate (now, false, false), now.formatted ("Today, %H:%M"));
    EXPECT_EQ (formatRelativeDate (now, false, true), now.formatted ("Today, %H:%M:%S"));

    const auto dayBefore = now - juce::RelativeTime::days (1);

    // On 1 January the day before belongs to another year, so this check is skipped then.
    if (dayBefore.getYear() == now.getYear())
    {
        EXPECT_EQ (formatRelativeDate (dayBefore, false, false), dayBefore.formatted ("Yesterday, %H:%M"));
    }
}

TEST (FormatRelativeDate, OlderDatesInFullAndPlainLocaleWithoutSeconds)
{
    // Months count from 0 in juce::Time, so 5 is June.
    const juce::Time when (2020, 5, 15, 9, 4, 7, 0, true);

    EXPECT_EQ (formatRelativeDate (when, false, false), juce::String ("15 Jun 2020, 09:04"));
    EXPECT_EQ (formatRelativeDate (when, false, true), juce::String ("15 Jun 2020, 09:04:07"));
    EXPECT_EQ (formatRelativeDate (when, true, true), when.formatted ("%x"));
}

TEST (FormatRelativeDate, LastDayOfThePreviousYearIsNotYesterday)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Time newYearsEve (now.getYear() - 1, 11, 31, 23, 59, 0, 0, true);

    // The day of the year counts from 0. On 1 January the date really is the day before, yet it
    // still must not be called Yesterday.
    if (now.getDayOfYear() == 0)
    {
        EXPECT_FALSE (formatRelativeDate (newYearsEve, false, false).startsWith ("Yesterday"));
    }
    else
    {
        EXPECT_EQ (formatRelativeDate (newYearsEve, false, false), newYearsEve.formatted ("%d %b %Y, %H:%M"));
    }
}
} // namespace
