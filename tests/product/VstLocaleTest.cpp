#include "VstHost.h"
#include "support/ChildTestRun.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

namespace
{
constexpr const char* decimalCommaLocale = "de_DE.UTF-8";

std::vector<std::string> parameterTexts (VstHost& host)
{
    std::vector<std::string> texts;
    for (int index = 0; index < host.effect->numParams; ++index)
        texts.push_back (host.text (effGetParamDisplay, index));
    return texts;
}

std::string printedOneAndAHalf()
{
    char text[16];
    std::snprintf (text, sizeof (text), "%.2f", 1.5);
    return text;
}

// The environment of this process, less GoogleTest's variables, with the
// user's locale set to one that writes a decimal comma.
std::vector<std::string> childEnvironment()
{
    std::vector<std::string> variables;
    for (auto& variable : childtests::environmentWithoutGoogleTest())
        if (variable.rfind ("LC_", 0) != 0 && variable.rfind ("LANG", 0) != 0)
            variables.push_back (variable);
    variables.push_back (std::string ("LC_ALL=") + decimalCommaLocale);
    return variables;
}
} // namespace

// Runs only in a process of its own, started by the test below: the
// plug-in's process-wide objects (its log file among them) are made afresh
// there, as when a host loads it. The host runs in the "C" locale; the
// user's, from the environment, writes a decimal comma.
TEST (EcholithVstLocaleChild, DISABLED_LeavesTheHostLocaleAloneAndWritesOneNumberFormat)
{
    ASSERT_STREQ (std::setlocale (LC_ALL, nullptr), "C");
    VstHost host (ECHOLITH_VST_PLUGIN);
    ASSERT_NE (host.open (48000.0, 256), nullptr);
    const auto texts = parameterTexts (host);

    EXPECT_STREQ (std::setlocale (LC_ALL, nullptr), "C");
    EXPECT_EQ (printedOneAndAHalf(), "1.50");
    EXPECT_EQ (texts[5], "35.00Hz");

    // A host that takes the user's locale itself still gets the same texts.
    ASSERT_NE (std::setlocale (LC_ALL, ""), nullptr);
    ASSERT_EQ (printedOneAndAHalf(), "1,50");
    EXPECT_EQ (parameterTexts (host), texts);
    std::setlocale (LC_ALL, "C");
}

TEST (EcholithVstLocale, LeavesTheHostLocaleAloneAndWritesOneNumberFormat)
{
    const auto comma = newlocale (LC_ALL_MASK, decimalCommaLocale, static_cast<locale_t> (nullptr));
    ASSERT_NE (comma, static_cast<locale_t> (nullptr))
        << decimalCommaLocale << " is not installed (scripts/install-deps.sh generates it)";
    freelocale (comma);

    if (std::string (ECHOLITH_TEST_EMULATOR).size() > 0)
        GTEST_SKIP() << "the check runs this executable again, which the kernel here runs only through "
                     << ECHOLITH_TEST_EMULATOR;
    EXPECT_TRUE (childtests::pass ("EcholithVstLocaleChild.*", childEnvironment()));
}
