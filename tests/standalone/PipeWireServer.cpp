/*
 * Brings up a PipeWire daemon in a temporary folder and runs JACK programs against it. The
 * constructor finds the programs, writes the configuration, points the environment at the folder
 * and starts the daemon. It leaves a reason in skipReason or error when it gets no further, so a
 * caller looks at both before using the rest. Readiness is tested through the same runClient that
 * callers use later, and the destructor ends the daemon before it removes the folder.
 */
#include "PipeWireServer.h"
#include "ChildProgram.h"
#include "ProcessExit.h"
#include "ProgramSearch.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace
{
// The daemon's configuration: its own native protocol socket, a dummy
// driver, and the null sink, its ports made at once in JACK's own form (one
// per channel, and monitor ports), as a session manager would have them.
const char* const daemonConfiguration = R"(
context.properties = {
    core.daemon = true
    core.name = pipewire-0
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-access }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
]
context.objects = [
    { factory = metadata args = { metadata.name = default } }
    { factory = spa-node-factory
        args = {
            factory.name = support.node.driver
            node.name = Dummy-Driver
            node.group = pipewire.dummy
            priority.driver = 20000
        }
    }
    { factory = adapter
        args = {
            factory.name = support.null-audio-sink
            node.name = nullsink
            node.description = nullsink
            media.class = Audio/Sink
            object.linger = true
            audio.position = [ FL FR ]
            adapter.auto-port-config = {
                mode = dsp
                monitor = true
                position = preserve
            }
        }
    }
]
)";

// Gives an empty text for a file that cannot be opened, so an error message then merely lacks the
// log.
std::string readPipeWireFile (const std::string& path)
{
    std::ifstream in (path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The longest a client of the daemon may take, beside CPU hogs.
constexpr std::chrono::seconds clientWait { 60 };
}

PipeWireServer::PipeWireServer()
{
    daemon = findProgramOnPath ("pipewire");
    pwJack = findProgramOnPath ("pw-jack");
    jackLsp = findProgramOnPath ("jack_lsp");
    if (daemon.empty() || pwJack.empty() || jackLsp.empty())
    {
        skipReason = "pipewire, pw-jack or jack_lsp is not installed (scripts/install-deps.sh installs pipewire, "
                     "pipewire-jack and jackd2)";
        return;
    }
    skipReason = otherWordSize (daemon);
    if (! skipReason.empty())
        return;

    std::string pattern = (std::filesystem::temp_directory_path() / "echolith-pipewire-XXXXXX").string();
    // mkdtemp writes the name it made over the six X's in place. The folder member is set after
    // that has worked, so the destructor has nothing to remove after a failure.
    if (mkdtemp (pattern.data()) == nullptr)
    {
        error = "could not make a folder for PipeWire";
        return;
    }
    folder = pattern;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // start() hands it to the daemon.
    std::ofstream (pathOf ("daemon.conf")) << daemonConfiguration;
    environment.set ("PIPEWIRE_RUNTIME_DIR", folder);
    // A remote name inherited from the user's session could lead clients to another daemon.
    environment.clear ("PIPEWIRE_REMOTE");
    start();
}

PipeWireServer::~PipeWireServer()
{
    stop();
    if (! folder.empty())
    {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }
}

void PipeWireServer::start()
{
    // Dies with the test process, even when that one crashes.
    pid = startChildProgram ({ daemon, "-c", pathOf ("daemon.conf") }, pathOf ("daemon.log"), ChildOutput::replace);
    if (pid < 0)
    {
        error = "could not start pipewire";
        return;
    }
    // A JACK client that lists the sink's ports has been served by the
    // daemon, whose objects are all made before it takes clients.
    const auto deadline = std::chrono::steady_clock::now() + clientWait;
    while (std::chrono::steady_clock::now() < deadline)
    {
        int status = 0;
        if (waitpid (pid, &status, WNOHANG) == pid)
        {
            // The child has just been reaped, so its number may go to another process; forgetting
            // it keeps stop() from signalling that one.
            pid = -1;
            error = "pipewire stopped at once:\n" + readPipeWireFile (pathOf ("daemon.log"));
            return;
        }
        // While the daemon is not ready the client fails and gives nothing, which leads to another
        // try after a short pause.
        const auto ports = runClient ({ jackLsp });
        if (ports && ports->find (std::string (sinkName) + ":monitor_FR") != std::string::npos)
            return;
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }
    // The daemon may still be running here; pid stays set, so the destructor stops it.
    error = "pipewire did not show its sink to JACK clients within " + std::to_string (clientWait.count()) + " s:\n"
            + readPipeWireFile (pathOf ("daemon.log"));
}

void PipeWireServer::stop()
{
    if (pid <= 0)
        return;
    kill (pid, SIGTERM);
    // After five seconds SIGKILL follows, which a process cannot catch, so the waitpid without a
    // time limit comes to an end.
    if (! awaitProcessExit (pid, std::chrono::seconds (5)))
    {
        kill (pid, SIGKILL);
        waitpid (pid, nullptr, 0);
    }
    pid = -1;
}

pid_t PipeWireServer::startClient (const std::vector<std::string>& program, const std::string& outputPath) const
{
    std::vector<std::string> arguments { pwJack };
    arguments.insert (arguments.end(), program.begin(), program.end());
    return startChildProgram (arguments, outputPath, ChildOutput::replace);
}

std::optional<std::string> PipeWireServer::runClient (const std::vector<std::string>& program) const
{
    // Each run replaces this one file, so two runs on the same server must not overlap. A client
    // that stays up gets a file of its own through startClient.
    const auto outputPath = pathOf ("client.out");
    const auto client = startClient (program, outputPath);
    if (client < 0)
        return std::nullopt;
    const auto status = awaitProcessExit (client, clientWait);
    // A child that ran out of time has not been reaped yet, so it is killed and collected here.
    if (! status)
    {
        kill (client, SIGKILL);
        waitpid (client, nullptr, 0);
    }
    // Death by a signal and an exit code other than 0 both give nothing. A program that ends well
    // without printing gives an empty string, which still counts as success.
    if (! status || ! WIFEXITED (*status) || WEXITSTATUS (*status) != 0)
        return std::nullopt;
    return readPipeWireFile (outputPath);
}

std::optional<std::string> PipeWireServer::listConnections() const
{
    return runClient ({ jackLsp, "-c" });
}
