#include "standalone/JackServerSocket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
enum class Socket
{
    none,
    listening,
    // Left by a server killed outright.
    leftBehind
};

// A server name of the test's own, with what stands at its socket's place
// in jackd 2's folder, for the object's life.
class ServerPlace
{
public:
    ServerPlace (const std::string& serverName, Socket kind)
    {
        if (const char* value = std::getenv ("JACK_DEFAULT_SERVER"))
            previous = value;
        setenv ("JACK_DEFAULT_SERVER", serverName.c_str(), 1);
        if (kind == Socket::none || serverName.find ('/') != std::string::npos)
            return;
        path = "/dev/shm/jack_" + serverName + "_" + std::to_string (geteuid()) + "_0";
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy (address.sun_path, path.c_str(), sizeof (address.sun_path) - 1);
        descriptor = socket (AF_UNIX, SOCK_STREAM, 0);
        if (bind (descriptor, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0)
            ADD_FAILURE() << "could not make " << path;
        if (kind == Socket::listening)
            listen (descriptor, 1);
        else
            closeSocket();
    }

    ~ServerPlace()
    {
        closeSocket();
        if (! path.empty())
            unlink (path.c_str());
        if (previous)
            setenv ("JACK_DEFAULT_SERVER", previous->c_str(), 1);
        else
            unsetenv ("JACK_DEFAULT_SERVER");
    }

private:
    void closeSocket()
    {
        if (descriptor >= 0)
            close (descriptor);
        descriptor = -1;
    }

    std::optional<std::string> previous;
    std::string path;
    int descriptor = -1;
};
}

TEST (JackServerSocket, TellsAServerFromNoneWithoutTheJackLibrary)
{
    struct Case
    {
        const char* what;
        const char* serverName;
        Socket socket;
        bool mayRun;
    };
    const Case cases[] = {
        { "no socket", "x", Socket::none, false },
        { "a server listening", "x", Socket::listening, true },
        { "a socket left by a server killed outright", "x", Socket::leftBehind, false },
        // No plain file name: libjack decides.
        { "a name with a slash", "a/b", Socket::none, true },
    };
    const auto prefix = "echolith-socket-test-" + std::to_string (getpid()) + "-";
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const ServerPlace place (prefix + c.serverName, c.socket);
        EXPECT_EQ (jackserversocket::mayRun(), c.mayRun);
    }
}
