#pragma once

#include "standalone/JackLibrary.h"

#include <atomic>
#include <functional>

// A client of the running JACK server, never starting one, that notices the
// server going away. When the server dies, JACK calls the shutdown handler on
// a thread of its own; from then on the client is the memory of a dead
// connection, and a call into it, closing it too, may crash the program. So
// a client whose server went away is only forgotten, as JUCE's own JACK
// device forgets its client then.
//
// A dead server's client must never be closed later, either: the first
// client this process opens after the server died makes the JACK library
// delete every client object of the dead connection, so a pointer kept to
// one is left dangling.
//
// Threads: opened and destroyed on the message thread. `serverGone` is set
// on JACK's notification thread and read on the process and message threads;
// the client pointer never changes between construction and destruction.
// The notice of the server's end is called on JACK's notification thread,
// once.
class JackClient
{
public:
    using ServerGoneNotice = std::function<void()>;

    explicit JackClient (const char* name, ServerGoneNotice onServerGone = {});
    ~JackClient();

    // The client to call into: null without a server, a library, or once the
    // server has gone away.
    jack_client_t* get() const noexcept;
    bool hasServerGone() const noexcept { return serverGone.load(); }

private:
    static void serverShutDown (void* self);

    static_assert (std::atomic<bool>::is_always_lock_free, "set on JACK's notification thread");

    const ServerGoneNotice notice;
    jack_client_t* const client;
    std::atomic<bool> serverGone { false };

    JackClient (const JackClient&) = delete;
    JackClient& operator= (const JackClient&) = delete;
};
