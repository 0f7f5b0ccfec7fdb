#include "JackServer.h"
#include "ChildProgram.h"
#include "ProcessExit.h"
#include "ProgramSearch.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <signal.h>
#include <sstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
std::string readFile (const std::string& path)
{
    std::ifstream in (path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the file lock, blocked in flock() on a thread of its own while this
// one waits for it with a time limit. Past the limit the waiting thread is
// left behind and owns the descriptor: it closes it at once if the lock
// still comes, so a test that gave up never holds it. The descriptor is
// then no longer the caller's.
bool lockWithin (int descriptor, std::chrono::seconds timeout)
{
    struct Wait
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool locked = false;
        bool abandoned = false;
    };
    const auto wait = std::make_shared<Wait>();
    std::thread (
        [wait, descriptor]
        {
            while (flock (descriptor, LOCK_EX) != 0 && errno == EINTR)
                continue;
            const std::lock_guard<std::mutex> scope (wait->mutex);
            if (wait->abandoned)
                close (descriptor);
            wait->locked = true;
            wait->changed.notify_all();
        })
        .detach();

    std::unique_lock<std::mutex> scope (wait->mutex);
    if (wait->changed.wait_for (scope, timeout, [&wait] { return wait->locked; }))
        return true;
    wait->abandoned = true;
    return false;
}

int serialNumber = 0;
}

JackServer::JackServer()
{
    jackd = findProgramOnPath ("jackd");
    jackWait = findProgramOnPath ("jack_wait");
    if (jackd.empty() || jackWait.empty())
    {
        skipReason = "jackd or jack_wait is not installed (scripts/install-deps.sh installs jackd2)";
        return;
    }

    // The 32-bit tests run under QEMU against the machine's 64-bit server:
    // a client of another word size than the server's hangs at times in
    // libjack, a set-up no 32-bit system has.
    skipReason = otherWordSize (jackd);
    if (! skipReason.empty())
        return;

    lockAgainstOtherServers();
    if (! error.empty())
        return;
    name = "echolith-test-" + std::to_string (getpid()) + "-" + std::to_string (++serialNumber);
    logPath = "/tmp/" + name + ".log";
    if (const char* previous = std::getenv ("JACK_DEFAULT_SERVER"))
        previousServerName = previous;
    setenv ("JACK_DEFAULT_SERVER", name.c_str(), 1);

    start();
}

void JackServer::startAgain()
{
    if (pid > 0 || name.empty())
        return;
    start();
    // Under its old name the server took its old place in the registry.
    killedOutright = false;
}

void JackServer::stopNow (int signal)
{
    if (pid <= 0)
        return;
    ::kill (pid, signal);
    waitpid (pid, nullptr, 0);
    pid = -1;
    killedOutright = killedOutright || signal == SIGKILL;
}

void JackServer::halt()
{
    if (pid > 0)
        ::kill (pid, SIGSTOP);
}

void JackServer::goOn()
{
    if (pid > 0)
        ::kill (pid, SIGCONT);
}

void JackServer::stop()
{
    if (pid <= 0)
        return;
    kill (pid, SIGTERM);
    kill (pid, SIGCONT);
    if (! awaitProcessExit (pid, std::chrono::seconds (5)))
    {
        kill (pid, SIGKILL);
        waitpid (pid, nullptr, 0);
    }
    pid = -1;
}

// The registry of a user's JACK servers has eight places, and a server
// killed outright keeps its place: a few such tests would leave no server
// of the user able to start, on the whole machine. The server frees its
// place when it starts again under its name and stops cleanly.
void JackServer::leaveServerRegistry()
{
    if (! killedOutright)
        return;
    killedOutright = false;
    start();
    stop();
}

JackServer::~JackServer()
{
    stop();
    leaveServerRegistry();

    if (! logPath.empty())
        unlink (logPath.c_str());

    if (lockFile >= 0)
        close (lockFile);

    if (previousServerName)
        setenv ("JACK_DEFAULT_SERVER", previousServerName->c_str(), 1);
    else if (! name.empty())
        unsetenv ("JACK_DEFAULT_SERVER");
}

void JackServer::lockAgainstOtherServers()
{
    // The lock goes with the descriptor, so a crashed test process frees it.
    // A hung one keeps it, though: the wait is bounded, so that the tests
    // behind it fail and name the holder rather than hang until CTest's
    // timeout. The holder writes its process id into the file.
    const auto path = "/tmp/echolith-jack-tests-" + std::to_string (getuid()) + ".lock";
    lockFile = open (path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFile < 0)
        return;

    if (! lockWithin (lockFile, lockTimeout))
    {
        error = "another test's JACK server held " + path + " for over " + std::to_string (lockTimeout.count())
                + " s (holder: process " + readFile (path) + ")";
        lockFile = -1;
        return;
    }

    const auto holder = std::to_string (getpid());
    [[maybe_unused]] const bool noted =
        ftruncate (lockFile, 0) == 0 && pwrite (lockFile, holder.data(), holder.size(), 0) > 0;
}

// A starved machine may not run jackd's message thread within the second
// jackd waits for it: jackd says so, runs on without it, and ends under a
// client that opens or closes, though it accepted clients before. Such a
// start is a failed one, and is made again.
void JackServer::start()
{
    constexpr int maxStarts = 5;
    for (int started = 0; started < maxStarts; ++started)
    {
        launch();
        if (! error.empty())
            return;
        waitUntilReady();
        if (readFile (logPath).find ("Cannot create message buffer") == std::string::npos)
            return;
        error.clear();
        stop();
    }
    error =
        "jackd could not start its message thread in " + std::to_string (maxStarts) + " starts:\n" + readFile (logPath);
}

void JackServer::launch()
{
    const auto rate = std::to_string (sampleRate);
    const auto period = std::to_string (blockSize);
    // Dies with the test process, even when that one crashes.
    pid = startChildProgram ({ jackd, "--no-realtime", "-d", "dummy", "-r", rate, "-p", period }, logPath,
                             ChildOutput::replace);
    if (pid < 0)
        error = "could not start jackd";
}

void JackServer::waitUntilReady()
{
    // Beside CPU hogs one probe alone may take seconds.
    constexpr std::chrono::seconds acceptWait { 60 };
    const auto deadline = std::chrono::steady_clock::now() + acceptWait;
    while (std::chrono::steady_clock::now() < deadline)
    {
        int status = 0;
        if (waitpid (pid, &status, WNOHANG) == pid)
        {
            pid = -1;
            error = "jackd stopped at once:\n" + readFile (logPath);
            return;
        }
        if (acceptsClients())
            return;
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }
    error = "jackd did not accept clients within " + std::to_string (acceptWait.count()) + " s:\n" + readFile (logPath);
}

// A client of a process of its own opens and closes, as jack_wait tells.
bool JackServer::acceptsClients()
{
    const auto answerPath = logPath + ".probe";
    const auto probe =
        startChildProgram ({ jackWait, "--check", "--name", "echolith-probe" }, answerPath, ChildOutput::replace);
    if (probe < 0)
        return false;
    if (! awaitProcessExit (probe, std::chrono::seconds (10)))
    {
        kill (probe, SIGKILL);
        waitpid (probe, nullptr, 0);
    }
    std::istringstream answer (readFile (answerPath));
    unlink (answerPath.c_str());
    for (std::string line; std::getline (answer, line);)
        if (line == "running")
            return true;
    return false;
}

// libjack's metadata store (Berkeley DB) keeps allocations when the user's
// store was last opened by a client of the other architecture, as after the
// 32-bit test run; they are JACK's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdb-5.3.so\n";
}
