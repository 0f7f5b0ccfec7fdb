#pragma once

#include "standalone/JackLibrary.h"

#include <string>
#include <vector>

// Whether a JACK server may be running for this process to reach, told
// without opening a client: jackd 2's libjack starts threads of its own as
// soon as a client tries to open, server or none, and on a busy machine one
// of them runs only after libjack has given it up and deleted what it uses,
// which ends the process.
//
// Each JACK library reaches servers of its own kind only (JackLibrary), and
// the look is for the sockets that the loaded one connects to; a connection
// refused, or no socket at all, means no server:
// - jackd 2 listens at /dev/shm/jack_<server>_<user id>_0, the server named
//   by JACK_DEFAULT_SERVER, else "default", with '/' and '\' in the name
//   made '_' as jackd 2 does;
// - JACK 1 at <tmpdir>/jack-<user id>/<server>/jack_0, its tmpdir the one
//   its jackd was built with, no variable of the environment's: /dev/shm
//   where the system has it, else /tmp, so both are looked at (libjack asks
//   `jackd -l`, a process this look does not start);
// - PipeWire's libjack connects to the PipeWire daemon's socket,
//   PIPEWIRE_REMOTE (a path, or a name) else "pipewire-0", a name taken in
//   the first folder set of PIPEWIRE_RUNTIME_DIR, XDG_RUNTIME_DIR and
//   USERPROFILE, and then in /run/pipewire, where a daemon of the whole
//   system listens (a remote named only in PipeWire's own configuration
//   files is not read).
//
// A socket path too long for a socket address, or a JACK server shared
// between users (JACK_PROMISCUOUS_SERVER), cannot be looked at this way,
// and counts as a server that may run: libjack then decides.
//
// Threads: any; it only connects sockets and closes them again.
namespace jackserversocket
{
// The fixed folders servers listen in.
struct Folders
{
    std::string jack2 = "/dev/shm";
    std::vector<std::string> jack1 { "/dev/shm", "/tmp" };
    std::string pipeWireSystem = "/run/pipewire";
};

// Whether a server that a library of that kind reaches may run.
bool mayRun (jacklibrary::Kind library, const Folders& folders);

// The same for the JACK library this process loads, in the usual folders.
bool mayRun();
}
