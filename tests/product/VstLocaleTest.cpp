#include "HostedEditor.h"
#include "VstHost.h"
#include "support/ChildTestRun.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <locale.h>
#include <string>
#include <thread>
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

bool decimalCommaLocaleIsInstalled()
{
    const auto comma = newlocale (LC_ALL_MASK, decimalCommaLocale, static_cast<locale_t> (nullptr));
    if (comma == static_cast<locale_t> (nullptr))
        return false;
    freelocale (comma);
    return true;
}

// A thread of the host that writes 1.5 over and over, as a host that saves
// its session on a thread of its own does, and counts the texts that came
// out in another format than the host's.
class DecimalCommaWatch
{
public:
    DecimalCommaWatch()
        : thread (
            [this]
            {
                while (! stopping)
                    if (printedOneAndAHalf() != "1.50")
                        ++changedTexts;
            })
    {
    }

    ~DecimalCommaWatch() { stop(); }

    DecimalCommaWatch (const DecimalCommaWatch&) = delete;
    DecimalCommaWatch& operator= (const DecimalCommaWatch&) = delete;

    long stop()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
        return changedTexts;
    }

private:
    std::atomic<bool> stopping { false };
    std::atomic<long> changedTexts { 0 };
    std::thread thread;
};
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

// Keys typed into the editor, every one looked up as text, while another
// thread of the host writes numbers.
TEST (EcholithVstKeyLocaleChild, DISABLED_KeyPressesInTheEditorLeaveTheHostLocaleAlone)
{
    ASSERT_STREQ (std::setlocale (LC_ALL, nullptr), "C");
    if (! xserver::canFakeInput())
        GTEST_SKIP() << "the X server or this build has no XTEST";
    VstHost host (ECHOLITH_VST_PLUGIN);
    ASSERT_NE (host.open (48000.0, 256), nullptr);

    DecimalCommaWatch watch;
    {
        HostedEditor editor (host);
        ASSERT_TRUE (editor.isOpen());
        editor.focus();
        const unsigned long keys[] = { XK_a, XK_adiaeresis, XK_EuroSign, XK_1, XK_Left };
        for (int press = 0; press < 100; ++press)
        {
            xserver::pressKeys ({ keys[press % std::size (keys)] });
            editor.idleFor (10);
        }
        editor.idleFor (300);
    }
    EXPECT_EQ (watch.stop(), 0) << "texts the host wrote in the user's number format";
    EXPECT_STREQ (std::setlocale (LC_ALL, nullptr), "C");
    host.close();
}

TEST (EcholithVstLocale, LeavesTheHostLocaleAloneAndWritesOneNumberFormat)
{
    ASSERT_TRUE (decimalCommaLocaleIsInstalled())
        << decimalCommaLocale << " is not installed (scripts/install-deps.sh generates it)";
    if (std::string (ECHOLITH_TEST_EMULATOR).size() > 0)
        GTEST_SKIP() << "the check runs this executable again, which the kernel here runs only through "
                     << ECHOLITH_TEST_EMULATOR;
    EXPECT_TRUE (childtests::pass ("EcholithVstLocaleChild.*", childEnvironment()));
}

TEST (EcholithVstLocale, KeyPressesInTheEditorLeaveTheHostLocaleAlone)
{
    ASSERT_TRUE (decimalCommaLocaleIsInstalled())
        << decimalCommaLocale << " is not installed (scripts/install-deps.sh generates it)";
    if (std::string (ECHOLITH_TEST_EMULATOR).size() > 0)
        GTEST_SKIP() << "the check runs this executable again, which the kernel here runs only through "
                     << ECHOLITH_TEST_EMULATOR;
    EXPECT_TRUE (childtests::pass ("EcholithVstKeyLocaleChild.*", childEnvironment()));
}
