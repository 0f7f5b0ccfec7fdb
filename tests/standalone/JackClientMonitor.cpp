#include "JackClientMonitor.h"
#include "ChildProgram.h"
#include "ProcessExit.h"
#include "ProgramSearch.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
const std::string registeredSuffix = " registered";
const std::string unregisteredSuffix = " unregistered";
const std::string clientPrefix = "Client ";
// A marker is a client that registers and leaves again, after every event
// before it; each has a name of its own, so that the one awaited is told
// from any other.
const std::string markerPrefix = "monitor-marker-";

bool endsWith (const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare (text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool hasPrefix (const std::string& name, const std::vector<std::string>& prefixes)
{
    return std::any_of (prefixes.begin(), prefixes.end(),
                        [&name] (const auto& prefix) { return name.rfind (prefix, 0) == 0; });
}

// The client a line of jack_evmon tells of, and whether it came (+1) or went
// (-1); 0 for other lines.
int clientEvent (const std::string& line, std::string& name)
{
    if (line.rfind (clientPrefix, 0) != 0)
        return 0;
    const auto suffix = endsWith (line, unregisteredSuffix) ? unregisteredSuffix
                        : endsWith (line, registeredSuffix) ? registeredSuffix
                                                            : std::string();
    if (suffix.empty())
        return 0;
    name = line.substr (clientPrefix.size(), line.size() - clientPrefix.size() - suffix.size());
    return suffix == registeredSuffix ? 1 : -1;
}
}

JackClientMonitor::JackClientMonitor()
{
    const auto evmon = findProgramOnPath ("jack_evmon");
    const auto stdbuf = findProgramOnPath ("stdbuf");
    if (evmon.empty() || stdbuf.empty() || findProgramOnPath ("jack_wait").empty())
    {
        error = "jack_evmon, jack_wait or stdbuf is missing";
        return;
    }

    logPath = "/tmp/echolith-jack-monitor-" + std::to_string (getpid()) + ".log";
    unlink (logPath.c_str());
    // Line by line, so that every event is in the file as it happens.
    pid = startChildProgram ({ stdbuf, "-oL", evmon }, logPath, ChildOutput::append);
    if (pid < 0 || ! awaitWatching())
        error = "jack_evmon did not start watching within a minute";
}

JackClientMonitor::~JackClientMonitor()
{
    if (pid > 0)
    {
        kill (pid, SIGTERM);
        if (! awaitProcessExit (pid, std::chrono::seconds (5)))
        {
            kill (pid, SIGKILL);
            waitpid (pid, nullptr, 0);
        }
    }
    if (! logPath.empty())
        unlink (logPath.c_str());
}

std::vector<std::string> JackClientMonitor::readEvents() const
{
    std::vector<std::string> lines;
    std::ifstream in (logPath);
    for (std::string line; std::getline (in, line);)
        lines.push_back (line);
    return lines;
}

bool JackClientMonitor::sendMarker()
{
    const auto wait = findProgramOnPath ("jack_wait");
    const auto name = markerPrefix + std::to_string (++markers);
    const auto marker = startChildProgram ({ wait, "--check", "--name", name }, "/dev/null", ChildOutput::append);
    if (marker < 0)
        return false;
    if (awaitProcessExit (marker, std::chrono::seconds (10)))
        return true;
    // A server starved of processor time may leave a client waiting for
    // longer: that marker is given up, and the next one has a name of its own.
    kill (marker, SIGKILL);
    waitpid (marker, nullptr, 0);
    return false;
}

bool JackClientMonitor::awaitMarker (std::chrono::milliseconds timeout) const
{
    const auto name = markerPrefix + std::to_string (markers);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline)
    {
        std::string left;
        for (const auto& line : readEvents())
            if (clientEvent (line, left) < 0 && left == name)
                return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
    return false;
}

bool JackClientMonitor::awaitWatching()
{
    // jack_evmon tells only of what comes after it has joined the server,
    // which a loaded machine may take seconds over: a marker it was not yet
    // there for is followed by another.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (std::chrono::steady_clock::now() < deadline)
        if (sendMarker() && awaitMarker (std::chrono::seconds (2)))
            return true;
    return false;
}

bool JackClientMonitor::catchUp()
{
    return sendMarker() && awaitMarker (std::chrono::seconds (10));
}

int JackClientMonitor::getMostAtOnce (const std::vector<std::string>& prefixes)
{
    if (! error.empty() || ! catchUp())
        return -1;

    int current = 0;
    int most = 0;
    std::string name;
    for (const auto& line : readEvents())
    {
        const auto change = clientEvent (line, name);
        if (change == 0 || ! hasPrefix (name, prefixes))
            continue;
        current += change;
        most = std::max (most, current);
    }
    return most;
}

int JackClientMonitor::countRegistered (const std::vector<std::string>& prefixes)
{
    if (! error.empty() || ! catchUp())
        return -1;

    int registered = 0;
    std::string name;
    for (const auto& line : readEvents())
        if (clientEvent (line, name) > 0 && hasPrefix (name, prefixes))
            ++registered;
    return registered;
}
