/*
 * Checks how typed text becomes a zoom factor and how a factor is shown as a percentage. Reading
 * takes the leading number and yields an empty optional where there is no finite one. The last
 * test changes the numeric locale of the whole process and has to put it back.
 */
#include "framework/editor/preferences/MagnificationPercent.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace
{
TEST (MagnificationPercent, ReadsTheLeadingNumberAsPercentAndRefusesWhatIsNoFiniteNumber)
{
    struct Case
    {
        const char* text;
        std::optional<double> expected;
    };
    // Reading stops at the first character that does not belong to the number, so "125,5" gives
    // 1.25. "1e999" overflows to infinity and is refused.
    const Case cases[] = {
        { "125", 1.25 },   { "125%", 1.25 }, { " 125", 1.25 }, { "+125", 1.25 }, { "62.5 %", 0.625 },
        { "125,5", 1.25 }, { "abc", {} },    { "", {} },       { "%", {} },      { "nan", {} },
        { "NaN%", {} },    { "inf", {} },    { "-inf", {} },   { "1e999", {} },  { "infinity", {} },
    };
    const MagnificationPercent percent;
    for (const auto& c : cases)
        EXPECT_EQ (percent.fromString (c.text), c.expected) << c.text;
}

TEST (MagnificationPercent, ShowsTheZoomAsAWholePercentWhereItIsOne)
{
    const MagnificationPercent percent;
    // In doubles 1.1 * 100 is 110.00000000000001; that residue must not reach the text.
    EXPECT_EQ (percent.toString (1.1), "110%");
    EXPECT_EQ (percent.toString (0.5 + 6 * 0.1), "110%");
    EXPECT_EQ (percent.toString (1.0), "100%");
    EXPECT_EQ (percent.toString (0.5), "50%");
    EXPECT_EQ (percent.toString (1.25), "125%");
}

// A locale whose decimal separator is a comma makes strtod read "125,5" as
// 125.5 and "1.5" as 1: the typed zoom must not depend on it.
TEST (MagnificationPercent, ReadsTheSameUnderADecimalCommaLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the text it returned.
    const std::string previous = std::setlocale (LC_NUMERIC, nullptr);
    const char* found = nullptr;
    for (const auto* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8" })
        if ((found = std::setlocale (LC_NUMERIC, name)) != nullptr)
            break;
    if (found == nullptr)
        GTEST_SKIP() << "no decimal-comma locale is installed";

    const MagnificationPercent percent;
    const auto comma = percent.fromString ("125,5");
    const auto point = percent.fromString ("112.5");
    // Restored before the checks, so that the locale is back whatever they find.
    std::setlocale (LC_NUMERIC, previous.c_str());
    EXPECT_EQ (comma, 1.25);
    EXPECT_EQ (point, 1.125);
}
} // namespace
