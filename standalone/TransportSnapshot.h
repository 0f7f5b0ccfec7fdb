#pragma once

#include <jack/transport.h>

// What a JACK device reports of the server's transport for one cycle.
struct TransportSnapshot
{
    bool available = false;
    bool playing = false;
    double bpm = 0.0;
    double ppqPosition = 0.0;
};

// The snapshot of one cycle from the transport state and position the
// server published, given the snapshot of the cycle before. Only a timebase
// master's bar-beat-tick data with a tempo above 1 bpm makes a transport;
// without it the last position is kept, so that a master that drops out
// for a moment does not send the music back to zero. The position counts
// four beats to the bar, whatever the master's beats per bar.
TransportSnapshot nextTransportSnapshot (jack_transport_state_t state, const jack_position_t& position,
                                         const TransportSnapshot& previous) noexcept;
