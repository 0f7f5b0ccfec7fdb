#include "VstHost.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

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

// The environment of this process with the user's locale set to one that
// writes a decimal comma, and without GoogleTest's sharding, which would
// leave the child's one test to another shard.
std::vector<std::string> childEnvironment()
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
    {
        const std::string text (*variable);
        if (text.rfind ("LC_", 0) != 0 && text.rfind ("LANG", 0) != 0 && text.rfind ("GTEST_", 0) != 0)
            variables.push_back (text);
    }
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

    auto variables = childEnvironment();
    std::vector<char*> environment;
    for (auto& variable : variables)
        environment.push_back (variable.data());
    environment.push_back (nullptr);

    if (std::string (ECHOLITH_TEST_EMULATOR).size() > 0)
        GTEST_SKIP() << "the check runs this executable again, which the kernel here runs only through "
                     << ECHOLITH_TEST_EMULATOR;
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=EcholithVstLocaleChild.*";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* arguments[] = { program.data(), filter.data(), disabled.data(), nullptr };

    pid_t child = 0;
    ASSERT_EQ (posix_spawn (&child, program.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
    int status = 0;
    ASSERT_EQ (waitpid (child, &status, 0), child);
    ASSERT_TRUE (WIFEXITED (status)) << "the child process died of signal " << WTERMSIG (status);
    EXPECT_EQ (WEXITSTATUS (status), 0) << "the child's failures are above";
}
