/*
 * Works out from the environment, the user id and the kind of JACK library the paths where a
 * server's socket would be, then tries to connect to one after the other until an answer is
 * anything but a plain no. Doubt counts as a yes, so a false answer means that no path looked at
 * had a server behind it.
 */
#include "standalone/JackServerSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace jackserversocket
{
namespace
{
using jacklibrary::Kind;

enum class Answer
{
    noServer,
    server,
    // A path no socket address holds, or no socket to look with.
    cannotTell
};

Answer look (const std::string& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The terminating zero must fit too: with Linux's 108 bytes a path of 107 characters passes
    // and one of 108 does not.
    if (path.size() >= sizeof (address.sun_path))
        return Answer::cannotTell;
    std::memcpy (address.sun_path, path.c_str(), path.size() + 1);

    // Non-blocking, so that a server with a full queue cannot hold the caller in connect().
    const auto socket = ::socket (AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return Answer::cannotTell;
    const auto connected = ::connect (socket, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
    // A server too busy to take the connection now is there all the same.
    const auto busy = ! connected && (errno == EAGAIN || errno == EINPROGRESS);
    ::close (socket);
    // `busy` was worked out before close(), which may overwrite errno.
    return connected || busy ? Answer::server : Answer::noServer;
}

std::string jackServerName()
{
    const char* name = std::getenv ("JACK_DEFAULT_SERVER");
    return name != nullptr ? name : "default";
}

// PipeWire's client looks in the first of these that is set.
const char* pipeWireRuntimeFolder()
{
    for (const char* variable : { "PIPEWIRE_RUNTIME_DIR", "XDG_RUNTIME_DIR", "USERPROFILE" })
        if (const char* folder = std::getenv (variable))
            return folder;
    return nullptr;
}

std::vector<std::string> pipeWireSockets (const Folders& folders)
{
    const char* remote = std::getenv ("PIPEWIRE_REMOTE");
    // An empty variable counts as unset, which also keeps front() below from being called on an
    // empty string.
    const std::string name = remote != nullptr && remote[0] != '\0' ? remote : "pipewire-0";
    if (name.front() == '/')
        return { name };
    std::vector<std::string> paths;
    if (const char* folder = pipeWireRuntimeFolder())
        paths.push_back (std::string (folder) + "/" + name);
    paths.push_back (folders.pipeWireSystem + "/" + name);
    return paths;
}

std::vector<std::string> socketPaths (Kind library, const Folders& folders)
{
    const auto user = std::to_string (geteuid());
    switch (library)
    {
        case Kind::jack2:
        {
            // In the usual folder, server "a/b" and user 1000 give /dev/shm/jack_a_b_1000_0.
            auto name = jackServerName();
            std::replace_if (
                name.begin(), name.end(), [] (char c) { return c == '/' || c == '\\'; }, '_');
            return { folders.jack2 + "/jack_" + name + "_" + user + "_0" };
        }
        case Kind::jack1:
        {
            std::vector<std::string> paths;
            // For user 1000 and no server named, the usual folders give
            // /dev/shm/jack-1000/default/jack_0 and then /tmp/jack-1000/default/jack_0.
            for (const auto& folder : folders.jack1)
                paths.push_back (folder + "/jack-" + user + "/" + jackServerName() + "/jack_0");
            return paths;
        }
        case Kind::pipeWire: return pipeWireSockets (folders);
        case Kind::none: break;
    }
    // Without a library there is no path to try, and any_of over an empty list makes mayRun()
    // answer false.
    return {};
}
}

bool mayRun (Kind library, const Folders& folders)
{
    // A JACK server shared between users names its socket otherwise.
    if ((library == Kind::jack1 || library == Kind::jack2) && std::getenv ("JACK_PROMISCUOUS_SERVER") != nullptr)
        return true;
    const auto paths = socketPaths (library, folders);
    return std::any_of (paths.begin(), paths.end(), [] (const auto& path) { return look (path) != Answer::noServer; });
}

bool mayRun()
{
    return mayRun (jacklibrary::loaded(), {});
}
}
