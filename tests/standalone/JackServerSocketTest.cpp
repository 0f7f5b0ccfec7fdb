/*
 * Checks jackserversocket::mayRun against a table of cases: a kind of JACK library, the
 * environment variables set, the socket that stands on disk, and the answer expected. For each row
 * a temporary folder takes the place of the fixed folders servers listen in, the variables are
 * cleared and set anew, and a real Unix socket is bound where the row asks for one. No JACK or
 * PipeWire server runs and no client is opened; a bare socket plays the server's part.
 */
#include "standalone/JackServerSocket.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using jacklibrary::Kind;

// What stands at a row's path when mayRun looks. Listening and leftBehind both leave a socket file
// there, so the file's existence alone cannot tell them apart; only a listening one takes a
// connection.
enum class Socket
{
    none,
    listening,
    // Left by a server killed outright.
    leftBehind
};

// A folder of the test's own standing for the fixed folders servers listen
// in, and what stands at one socket's place in it, for the object's life.
class SocketPlaces
{
public:
    // Makes the root folder alone. The folders named below it do not exist until make() needs one,
    // so a row without a socket is judged against missing folders.
    SocketPlaces()
    {
        // mkdtemp overwrites the six X's in place, so the string must be writable and end in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "echolith-socket-test-XXXXXX").string();
        // ADD_FAILURE because gtest's fatal assertions return from the function and do not compile
        // in a constructor.
        if (mkdtemp (pattern.data()) == nullptr)
            ADD_FAILURE() << "could not make " << pattern;
        root = pattern;
        // As the rows use them: jackd 2's sockets lie in shm, JACK 1's in either shm or tmp, and
        // the system-wide PipeWire socket in run-pipewire.
        folders = { root + "/shm", { root + "/shm", root + "/tmp" }, root + "/run-pipewire" };
    }

    ~SocketPlaces()
    {
        // Still open only after make() with Socket::listening; otherwise it is -1.
        if (descriptor >= 0)
            close (descriptor);
        // With an error code remove_all reports a file system error instead of throwing, and a
        // throw from a destructor would end the test process. Closing a socket does not remove its
        // file, so this also clears those away.
        std::error_code ignored;
        std::filesystem::remove_all (root, ignored);
    }

    // The text with "@" standing for the folder and "<uid>" for the user.
    std::string place (std::string text) const
    {
        for (auto at = text.find ('@'); at != std::string::npos; at = text.find ('@'))
            text.replace (at, 1, root);
        const std::string user = "<uid>";
        // With root /tmp/r and user 1000, "@/shm/jack_x_<uid>_0" becomes
        // "/tmp/r/shm/jack_x_1000_0". Text with neither mark, such as the server name "x", comes
        // back unchanged, so environment values can pass through here too.
        if (const auto at = text.find (user); at != std::string::npos)
            text.replace (at, user.size(), std::to_string (geteuid()));
        return text;
    }

    // Takes a path already expanded by place(). Call it once per object: there is one descriptor
    // to keep.
    void make (const std::string& path, Socket kind)
    {
        // bind creates the socket file but not its folders, and JACK 1's paths lie several levels
        // deep.
        std::filesystem::create_directories (std::filesystem::path (path).parent_path());
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and the last byte is left alone, so the path stays terminated.
        std::strncpy (address.sun_path, path.c_str(), sizeof (address.sun_path) - 1);
        descriptor = socket (AF_UNIX, SOCK_STREAM, 0);
        if (bind (descriptor, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0)
            ADD_FAILURE() << "could not make " << path;
        // Nobody calls accept: the kernel completes a connection into the backlog, so no server
        // thread is needed. For leftBehind, closing the descriptor leaves the file that bind made,
        // which then refuses connections. The exchange sets -1, so the destructor does not close
        // that number a second time.
        if (kind == Socket::listening)
            listen (descriptor, 1);
        else
            close (std::exchange (descriptor, -1));
    }

    jackserversocket::Folders folders;

private:
    std::string root;
    int descriptor = -1;
};

// Every variable that tells a JACK library where its server is.
const char* const serverVariables[] = { "JACK_DEFAULT_SERVER",  "JACK_PROMISCUOUS_SERVER", "PIPEWIRE_REMOTE",
                                        "PIPEWIRE_RUNTIME_DIR", "XDG_RUNTIME_DIR",         "USERPROFILE" };
}

TEST (JackServerSocket, FindsTheServersTheLoadedLibraryReachesWithoutOpeningAClient)
{
    struct Case
    {
        const char* what;
        Kind library;
        // Variables set, the rest of serverVariables cleared.
        std::vector<std::pair<const char*, const char*>> environment;
        // Expanded by place(), like the environment values; empty in the rows with Socket::none.
        const char* socketPath;
        Socket socket;
        // True does not always mean that a socket listens: the rows for a server shared between
        // users and for a path too long expect it with no socket at all.
        bool mayRun;
    };
    // On Linux a socket address holds 108 bytes of path, so 120 characters overflow it whatever
    // the folder. The row keeps only a pointer to this text, which must therefore outlive the
    // table.
    const std::string longName (120, 'n');
    // Several rows put a listening socket of another kind beside the library and expect false, so
    // accepting whichever server answers would fail here. Backslashes are escaped: "a/b\\c" is the
    // name a/b\c, which jackd 2 turns into a_b_c, while JACK 1 keeps a\b as a folder name.
    const Case cases[] = {
        { "jackd 2's server",
          Kind::jack2,
          { { "JACK_DEFAULT_SERVER", "x" } },
          "@/shm/jack_x_<uid>_0",
          Socket::listening,
          true },
        { "no socket", Kind::jack2, { { "JACK_DEFAULT_SERVER", "x" } }, "", Socket::none, false },
        { "a socket left by a server killed outright",
          Kind::jack2,
          { { "JACK_DEFAULT_SERVER", "x" } },
          "@/shm/jack_x_<uid>_0",
          Socket::leftBehind,
          false },
        { "jackd 2's server of no name given", Kind::jack2, {}, "@/shm/jack_default_<uid>_0", Socket::listening, true },
        { "jackd 2's name with slashes, which it makes underscores",
          Kind::jack2,
          { { "JACK_DEFAULT_SERVER", "a/b\\c" } },
          "@/shm/jack_a_b_c_<uid>_0",
          Socket::listening,
          true },
        { "jackd 2's name with a backslash",
          Kind::jack2,
          { { "JACK_DEFAULT_SERVER", "a\\b" } },
          "@/shm/jack_a_b_<uid>_0",
          Socket::listening,
          true },
        { "jackd 2's name with a slash and no server",
          Kind::jack2,
          { { "JACK_DEFAULT_SERVER", "a/b" } },
          "",
          Socket::none,
          false },
        // Its client would open with no server of its own: the start crash.
        { "jackd 2's library beside JACK 1's server alone",
          Kind::jack2,
          { { "JACK_DEFAULT_SERVER", "x" } },
          "@/shm/jack-<uid>/x/jack_0",
          Socket::listening,
          false },
        { "jackd 2's library beside PipeWire alone",
          Kind::jack2,
          { { "XDG_RUNTIME_DIR", "@/run" } },
          "@/run/pipewire-0",
          Socket::listening,
          false },
        { "a JACK server shared between users",
          Kind::jack2,
          { { "JACK_PROMISCUOUS_SERVER", "1" } },
          "",
          Socket::none,
          true },
        { "a socket path too long to look at",
          Kind::jack2,
          { { "JACK_DEFAULT_SERVER", longName.c_str() } },
          "",
          Socket::none,
          true },

        { "JACK 1's server in /dev/shm",
          Kind::jack1,
          { { "JACK_DEFAULT_SERVER", "x" } },
          "@/shm/jack-<uid>/x/jack_0",
          Socket::listening,
          true },
        { "JACK 1's server in /tmp", Kind::jack1, {}, "@/tmp/jack-<uid>/default/jack_0", Socket::listening, true },
        { "JACK 1's name kept as it is",
          Kind::jack1,
          { { "JACK_DEFAULT_SERVER", "a\\b" } },
          "@/tmp/jack-<uid>/a\\b/jack_0",
          Socket::listening,
          true },
        { "JACK 1's socket left behind",
          Kind::jack1,
          { { "JACK_DEFAULT_SERVER", "x" } },
          "@/shm/jack-<uid>/x/jack_0",
          Socket::leftBehind,
          false },
        { "JACK 1's library beside jackd 2's server alone",
          Kind::jack1,
          { { "JACK_DEFAULT_SERVER", "x" } },
          "@/shm/jack_x_<uid>_0",
          Socket::listening,
          false },

        { "PipeWire in XDG_RUNTIME_DIR",
          Kind::pipeWire,
          { { "XDG_RUNTIME_DIR", "@/run" } },
          "@/run/pipewire-0",
          Socket::listening,
          true },
        { "PipeWire in PIPEWIRE_RUNTIME_DIR",
          Kind::pipeWire,
          { { "PIPEWIRE_RUNTIME_DIR", "@/pw" }, { "XDG_RUNTIME_DIR", "@/run" } },
          "@/pw/pipewire-0",
          Socket::listening,
          true },
        { "PipeWire in XDG_RUNTIME_DIR when PIPEWIRE_RUNTIME_DIR is another",
          Kind::pipeWire,
          { { "PIPEWIRE_RUNTIME_DIR", "@/pw" }, { "XDG_RUNTIME_DIR", "@/run" } },
          "@/run/pipewire-0",
          Socket::listening,
          false },
        { "PipeWire in USERPROFILE",
          Kind::pipeWire,
          { { "USERPROFILE", "@/profile" } },
          "@/profile/pipewire-0",
          Socket::listening,
          true },
        { "PipeWire of the whole system",
          Kind::pipeWire,
          { { "XDG_RUNTIME_DIR", "@/run" } },
          "@/run-pipewire/pipewire-0",
          Socket::listening,
          true },
        { "PipeWire's remote of another name",
          Kind::pipeWire,
          { { "PIPEWIRE_REMOTE", "other" }, { "XDG_RUNTIME_DIR", "@/run" } },
          "@/run/other",
          Socket::listening,
          true },
        { "PipeWire's default remote when another is named",
          Kind::pipeWire,
          { { "PIPEWIRE_REMOTE", "other" }, { "XDG_RUNTIME_DIR", "@/run" } },
          "@/run/pipewire-0",
          Socket::listening,
          false },
        { "PipeWire's remote by its path",
          Kind::pipeWire,
          { { "PIPEWIRE_REMOTE", "@/elsewhere/socket" }, { "XDG_RUNTIME_DIR", "@/run" } },
          "@/elsewhere/socket",
          Socket::listening,
          true },
        { "PipeWire's socket left behind",
          Kind::pipeWire,
          { { "XDG_RUNTIME_DIR", "@/run" } },
          "@/run/pipewire-0",
          Socket::leftBehind,
          false },
        { "PipeWire's library beside jackd 2's server alone",
          Kind::pipeWire,
          { { "JACK_DEFAULT_SERVER", "x" }, { "XDG_RUNTIME_DIR", "@/run" } },
          "@/shm/jack_x_<uid>_0",
          Socket::listening,
          false },
        { "PipeWire's library and JACK's sharing between users",
          Kind::pipeWire,
          { { "JACK_PROMISCUOUS_SERVER", "1" } },
          "",
          Socket::none,
          false },

        { "no JACK library",
          Kind::none,
          { { "JACK_DEFAULT_SERVER", "x" } },
          "@/shm/jack_x_<uid>_0",
          Socket::listening,
          false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // New for each row, so a socket made for one row cannot answer in the next.
        SocketPlaces places;
        ScopedEnvironment environment;
        // Cleared before the row's own are set: a variable from the user's session, such as
        // XDG_RUNTIME_DIR, would otherwise decide the answer.
        for (const char* variable : serverVariables)
            environment.clear (variable);
        for (const auto& [name, value] : c.environment)
            environment.set (name, places.place (value));
        if (c.socket != Socket::none)
            places.make (places.place (c.socketPath), c.socket);
        // EXPECT rather than ASSERT, so that one wrong row does not hide the rows after it; the
        // trace above names the row.
        EXPECT_EQ (jackserversocket::mayRun (c.library, places.folders), c.mayRun);
    }
}
