#pragma once

// Whether a JACK server may be running for this process to reach, told
// without the JACK library: libjack starts threads of its own as soon as a
// client tries to open, server or none, and on a busy machine one of them
// runs only after libjack has given it up and deleted what it uses, which
// ends the process. jackd 2 listens on a socket in /dev/shm named after the
// server (JACK_DEFAULT_SERVER, else "default") and the user's id: a
// connection it refuses, or no socket at all, means no server.
//
// A name that would make no plain file name there, or a server shared
// between users (JACK_PROMISCUOUS_SERVER), cannot be looked at this way, and
// counts as a server that may run: libjack then decides.
//
// Threads: any; it only connects a socket and closes it again.
namespace jackserversocket
{
bool mayRun();
}
