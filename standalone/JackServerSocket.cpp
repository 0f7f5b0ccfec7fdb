#include "standalone/JackServerSocket.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace jackserversocket
{
namespace
{
// jackd 2's request socket: jack_<server>_<user id>_0 in its server folder.
std::string socketPath (const char* serverName)
{
    return "/dev/shm/jack_" + std::string (serverName) + "_" + std::to_string (geteuid()) + "_0";
}
}

bool mayRun()
{
    // A server shared between users names its socket otherwise.
    if (std::getenv ("JACK_PROMISCUOUS_SERVER") != nullptr)
        return true;
    const char* name = std::getenv ("JACK_DEFAULT_SERVER");
    if (name == nullptr)
        name = "default";

    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = socketPath (name);
    if (std::strchr (name, '/') != nullptr || path.size() >= sizeof (address.sun_path))
        return true;
    std::memcpy (address.sun_path, path.c_str(), path.size() + 1);

    const auto socket = ::socket (AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return true;
    const auto connected = ::connect (socket, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
    // A server too busy to take the connection now is there all the same.
    const auto busy = ! connected && (errno == EAGAIN || errno == EINPROGRESS);
    ::close (socket);
    return connected || busy;
}
}
