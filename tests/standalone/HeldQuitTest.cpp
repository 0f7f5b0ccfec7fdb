#include "ProcessExit.h"
#include "framework/core/platform/PreferencesFile.h"
#include "framework/core/processor/PluginCore.h"
#include "standalone/AppClass.h"
#include "standalone/StandaloneAppWindow.h"
#include "support/ChildTestRun.h"
#include "support/UiTest.h"
#include "tests/framework/core/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const char* const heldPipeVariable = "ECHOLITH_HELD_PROGRAM_PIPE";
const char* const heldHomeVariable = "ECHOLITH_HELD_PROGRAM_HOME";
const char* const heldSettingKey = "HeldProgramSetting";
const char* const heldSettingValue = "changed while held";
constexpr int heldController = 20;
constexpr int heldChannel = 3;

// The program whose message thread, once a mapping and a setting have
// changed, waits for good on another process, as in a JACK library call to
// a server that never answers: it reads a named pipe the test never writes.
class HeldProgram : public AppClass
{
public:
    void initialise (const juce::String& commandLine) override
    {
        AppClass::initialise (commandLine);
        juce::MessageManager::callAsync (&HeldProgram::holdTheMessageThread);
    }

private:
    static void holdTheMessageThread()
    {
        auto* window = StandaloneAppWindow::getMainWindow();
        auto* processor = window != nullptr ? window->getProcessor() : nullptr;
        if (processor == nullptr || processor->getMidiMappings() == nullptr)
            return;
        processor->getMidiMappings()->map (0, { heldController, heldChannel });
        processor->getProperties()->setValue (heldSettingKey, heldSettingValue);
        const auto fd = open (std::getenv (heldPipeVariable), O_RDONLY | O_CLOEXEC);
        char byte = 0;
        while (fd >= 0 && read (fd, &byte, 1) < 0 && errno == EINTR)
            continue;
    }
};

struct HeldQuit
{
    int signal;
    // The log file's disk stops answering once the message thread is held.
    bool logStuck;
};

void PrintTo (const HeldQuit& run, std::ostream* out)
{
    *out << strsignal (run.signal) << (run.logStuck ? ", log stuck" : "");
}

// A child process that is killed if the test leaves it running.
struct HeldChild
{
    ~HeldChild()
    {
        if (pid > 0)
        {
            kill (pid, SIGKILL);
            waitpid (pid, nullptr, 0);
        }
    }
    pid_t pid = 0;
};

// The built program's own entry point, run in a child test process of
// this one with a message thread held.
class HeldQuitTest : public UiWindowTest, public testing::WithParamInterface<HeldQuit>
{
protected:
    static constexpr auto startLimit = std::chrono::seconds (120);
    // The quit's 5 s, and the moment the end may still wait for a save and
    // the log.
    static constexpr auto endLimit = std::chrono::seconds (6);

    // The pipe's write end once the program reads it, holding its message
    // thread; -1 when the program ended first or never got there.
    static int awaitHeld (pid_t child, const juce::File& pipe)
    {
        const auto deadline = std::chrono::steady_clock::now() + startLimit;
        while (std::chrono::steady_clock::now() < deadline)
        {
            const auto fd = open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0 || errno != ENXIO)
                return fd;
            if (awaitProcessExit (child, std::chrono::milliseconds (50)))
                return -1;
        }
        return -1;
    }

    // Puts a file at the log's path that the next open of it to write waits
    // on, up to the system's lease break time (45 s), as on a disk that no
    // longer answers: a file this process holds a read lease on. The log
    // itself cannot take one, as the crash handler holds it open to write.
    // The break is told with a signal whose default is to be ignored.
    static int stickLog (const juce::File& log)
    {
        const auto stuck = log.getSiblingFile ("stuck");
        if (! stuck.create())
            return -1;
        const auto fd = open (stuck.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0
            && (fcntl (fd, F_SETSIG, SIGURG) != 0 || fcntl (fd, F_SETLEASE, F_RDLCK) != 0
                || rename (stuck.getFullPathName().toRawUTF8(), log.getFullPathName().toRawUTF8()) != 0))
        {
            close (fd);
            return -1;
        }
        return fd;
    }

    TemporaryHome home;
};
}

// Run only as the child of the test below, in its home.
TEST (HeldProgramChild, DISABLED_RunsUntilItEnds)
{
    const auto* home = std::getenv (heldHomeVariable);
    ASSERT_NE (home, nullptr);
    const juce::File folder (home);
    setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_DATA_HOME", folder.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return new HeldProgram(); };
    const char* arguments[] = { "Echolith", nullptr };
    juce::JUCEApplicationBase::main (1, arguments);
}

// A quit asked while the message thread waits for good on another process
// still ends the program within the quit's time limit, with the setting and
// the mapping changed before saved whole, no save's temporary file left
// behind and the end logged; a log whose disk no longer answers holds up
// nothing.
TEST_P (HeldQuitTest, EndsWithinTheLimitWithWhatItKeepsSaved)
{
    // The user-mode emulator takes the signals itself.
    if (std::string (ECHOLITH_PROGRAM_EMULATOR).size() > 0)
        GTEST_SKIP() << "the program runs under " << ECHOLITH_PROGRAM_EMULATOR;
    const auto pipe = home.folder.getChildFile ("held");
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    auto variables = childtests::environmentWithoutGoogleTest();
    variables.push_back (std::string (heldPipeVariable) + "=" + pipe.getFullPathName().toStdString());
    variables.push_back (std::string (heldHomeVariable) + "=" + home.folder.getFullPathName().toStdString());
    HeldChild child;
    child.pid = childtests::start ("HeldProgramChild.DISABLED_RunsUntilItEnds", variables);
    ASSERT_GT (child.pid, 0);

    const auto held = awaitHeld (child.pid, pipe);
    ASSERT_GE (held, 0) << "the program never held its message thread";
    const auto log = home.folder.getChildFile (".config/.logs/Brinmoor/Echolith.log");
    const auto lease = GetParam().logStuck ? stickLog (log) : -1;
    if (GetParam().logStuck)
    {
        EXPECT_GE (lease, 0) << "the log could not be held: " << strerror (errno);
    }

    ASSERT_EQ (kill (child.pid, GetParam().signal), 0);
    const auto status = awaitProcessExit (child.pid, endLimit);
    if (lease >= 0)
        close (lease);
    close (held);
    ASSERT_TRUE (status.has_value()) << "the program did not end within " << endLimit.count() << " s";
    child.pid = 0;
    EXPECT_TRUE (WIFEXITED (*status) && WEXITSTATUS (*status) == 0) << "wait status " << *status;

    const auto stored = preferences::open();
    EXPECT_EQ (stored->getValue (heldSettingKey), heldSettingValue);
    const auto mappings = stored->getXmlValue ("Mappings");
    ASSERT_NE (mappings, nullptr);
    const auto* mapping = mappings->getChildByName ("MAPPING");
    ASSERT_NE (mapping, nullptr);
    EXPECT_EQ (mapping->getIntAttribute ("Controller"), heldController);
    EXPECT_EQ (mapping->getIntAttribute ("Channel"), heldChannel);
    const auto folder = preferences::getPreferencesFile().getParentDirectory();
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, ".saving-*").size(), 0);
    if (! GetParam().logStuck)
    {
        EXPECT_TRUE (log.loadFileAsString().contains ("Quit did not finish within 5 s: ending the process"));
    }
}

INSTANTIATE_TEST_SUITE_P (Signals, HeldQuitTest,
                          testing::Values (HeldQuit { SIGTERM, false }, HeldQuit { SIGINT, true },
                                           HeldQuit { SIGHUP, false }));
