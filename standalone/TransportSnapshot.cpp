#include "standalone/TransportSnapshot.h"

#include <cmath>

TransportSnapshot nextTransportSnapshot (jack_transport_state_t state, const jack_position_t& position,
                                         const TransportSnapshot& previous) noexcept
{
    const auto tempo = position.beats_per_minute;
    const auto ticksPerBeat = position.ticks_per_beat;

    // A master may publish garbage; a position divided by no ticks or an
    // endless tempo would poison every later block, so those count as no
    // transport at all.
    const auto usable = (position.valid & JackPositionBBT) != 0 && std::isfinite (tempo) && tempo > 1.0
                        && std::isfinite (ticksPerBeat) && ticksPerBeat > 0.0;

    TransportSnapshot next;
    if (! usable)
    {
        next.ppqPosition = previous.ppqPosition;
        return next;
    }

    const auto barTicks = std::trunc (ticksPerBeat * (static_cast<double> (position.bar) - 1.0) * 4.0);
    const auto beatTicks = std::trunc (ticksPerBeat * (static_cast<double> (position.beat) - 1.0));

    next.available = true;
    next.playing = state != JackTransportStopped;
    next.bpm = tempo;
    next.ppqPosition = (barTicks + beatTicks + static_cast<double> (position.tick)) / ticksPerBeat;
    return next;
}
