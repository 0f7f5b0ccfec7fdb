#include "tests/framework/core/TemporaryHome.h"
#include "ManyEntries.h"

#include "framework/core/platform/FileSetAside.h"
#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/PreferencesFile.h"
#include "tests/support/ChildTestRun.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/pidfd.h>
#include <unistd.h>

namespace
{
// The child's instance opens the file this names.
constexpr const char* sharedFileVariable = "ECHOLITH_SHARED_PREFERENCES";

// Tells when something opens the file: another process has then begun to
// read it.
class OpeningWatch
{
public:
    explicit OpeningWatch (const juce::File& file)
        : watch (::inotify_init1 (IN_CLOEXEC))
    {
        if (watch < 0)
            failure = std::string ("inotify_init1: ") + std::strerror (errno);
        else if (::inotify_add_watch (watch, file.getFullPathName().toRawUTF8(), IN_OPEN) < 0)
            failure = std::string ("inotify_add_watch: ") + std::strerror (errno);
    }

    ~OpeningWatch()
    {
        if (watch >= 0)
            ::close (watch);
    }

    // Why openings cannot be watched here; empty when they can.
    const std::string& whyNot() const { return failure; }

    enum class Sign
    {
        opened,
        childEnded,
        none
    };

    // Waits until the file is opened or the child ends, whichever comes
    // first: a child that could not start would otherwise be waited for in
    // vain.
    Sign waitForOpening (pid_t child) const
    {
        const int ended = ::pidfd_open (child, 0);
        pollfd ready[] = { { watch, POLLIN, 0 }, { ended, POLLIN, 0 } };
        const int signs = ::poll (ready, ended >= 0 ? 2 : 1, 60000);
        if (ended >= 0)
            ::close (ended);
        if (signs > 0 && (ready[0].revents & POLLIN) != 0)
            return Sign::opened;
        return signs > 0 ? Sign::childEnded : Sign::none;
    }

private:
    const int watch;
    std::string failure;

    JUCE_DECLARE_NON_COPYABLE (OpeningWatch)
};

class PreferencesSharedFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (folder.createDirectory().wasOk()); }

    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    const juce::File folder = home.folder.getChildFile ("prefs");
    const juce::File path = folder.getChildFile ("Echolith.xml");
};
} // namespace

// The program and the plug-in share the file and may start together on a
// bad one. One of them read it, set it aside and saved its own file while
// the other still read the bad one; the other then set aside by its path
// what the path named by then, the first one's good file, and saved over
// it. Only the file that was read may go aside, and one that took its place
// is read in its stead.
TEST_F (PreferencesSharedFileTest, AFileAnotherInstanceSavedWhileOneReadABadFileStaysInPlace)
{
    const auto bad = preferencesWithEntries (150000);
    ASSERT_TRUE (path.replaceWithData (bad.data(), bad.size()));

    // What the other instance saves once it has set the bad file aside.
    const auto staged = folder.getChildFile ("staged.xml");
    {
        PreferencesStore other (staged, -1);
        other.setValue ("Author", "Bob");
        ASSERT_TRUE (other.save());
    }

    const OpeningWatch opening (path);
    if (! opening.whyNot().empty())
        GTEST_SKIP() << "openings of the file cannot be watched here: " << opening.whyNot();
    auto environment = childtests::environmentWithoutGoogleTest();
    environment.push_back (std::string (sharedFileVariable) + "=" + path.getFullPathName().toStdString());
    // Under an emulator the child runs through it, as the kernel may run
    // this executable only that way.
    const auto child =
        childtests::start ("PreferencesSharedFileChild.DISABLED_OpensTheFile", environment, ECHOLITH_TEST_EMULATOR);
    ASSERT_NE (child, 0);

    const auto sign = opening.waitForOpening (child);
    if (sign != OpeningWatch::Sign::opened)
    {
        if (sign == OpeningWatch::Sign::none)
            ::kill (child, SIGKILL);
        const auto ended = childtests::finish (child);
        FAIL() << "the other process never opened the file: "
               << (sign == OpeningWatch::Sign::none ? "no opening within 60 s" : ended.message());
    }
    const auto read = filesystem::identifyFile (path.getFullPathName().toRawUTF8());
    ASSERT_TRUE (read.has_value());
    const auto aside = setFileAside (path, *read);
    if (aside.outcome == FileAside::Outcome::setAside)
    {
        ASSERT_EQ (std::rename (staged.getFullPathName().toRawUTF8(), path.getFullPathName().toRawUTF8()), 0);
    }

    ASSERT_TRUE (childtests::finish (child));
    if (aside.outcome != FileAside::Outcome::setAside)
        GTEST_SKIP() << "the other process read the whole file before this one could move it";

    EXPECT_EQ (aside.where, folder.getChildFile ("Echolith.xml.invalid"));
    EXPECT_EQ (aside.where.loadFileAsString().toStdString(), bad);
    EXPECT_FALSE (folder.getChildFile ("Echolith.xml.invalid-2").exists());
    // The other process saved on closing what it read: this one's file.
    const auto saved = preferences::open (path, {});
    EXPECT_EQ (preferences::getAuthor (saved.get()), juce::String ("Bob"));
}

// Run by the test above in a process of its own.
TEST (PreferencesSharedFileChild, DISABLED_OpensTheFile)
{
    const char* shared = std::getenv (sharedFileVariable);
    ASSERT_NE (shared, nullptr);

    juce::ScopedJuceInitialiser_GUI gui;
    preferences::open (juce::File (shared), {});
}
