#pragma once

#include <jack/jack.h>

// The JACK functions this program calls itself. They are looked up by name
// in the JACK library that JUCE's JACK devices open at run time, never
// linked, so the program starts and runs on machines without JACK; every
// function stays null where the library or the symbol is missing.
//
// Threads: the table is filled once per process under a thread-safe static
// initialisation and never changes afterwards. Its first use belongs on the
// message thread (opening a client does it), since loading a library must
// not happen on an audio thread.
struct JackLibrary
{
    decltype (&::jack_client_open) clientOpen = nullptr;
    decltype (&::jack_client_close) clientClose = nullptr;
    decltype (&::jack_on_shutdown) onShutdown = nullptr;
    decltype (&::jack_transport_query) transportQuery = nullptr;

    static const JackLibrary& get();
};

// The server's transport state, with its position written into position.
// Without a client, a library or its "jack_transport_query" the answer is a
// stopped transport and position is left as it was.
jack_transport_state_t jackTransportQuery (jack_client_t* client, jack_position_t* position) noexcept;
