/*
 * Joins a running JACK server, takes over its timebase and answers the timebase callback with the
 * values last copied from publish(). On failure the constructor leaves client null or master
 * false, and the destructor closes whatever client was opened.
 */
#include "TimebaseMaster.h"

TimebaseMaster::TimebaseMaster()
{
    jack_status_t status {};
    client = jack_client_open ("echolith-timebase-master", JackNoStartServer, &status);
    if (client == nullptr)
        return;

    // The 0 makes the request unconditional, so it replaces a master already there. Activation is
    // tried only once that has succeeded.
    master = jack_set_timebase_callback (client, 0, timebase, this) == 0 && jack_activate (client) == 0;
}

TimebaseMaster::~TimebaseMaster()
{
    if (client == nullptr)
        return;

    // Deactivating first: a client that gave up the timebase no longer counts
    // as one with a process thread, which deactivation would then leave
    // running. Closing ends the mastership.
    jack_deactivate (client);
    jack_client_close (client);
}

void TimebaseMaster::publish (const Bbt& bbt)
{
    const std::lock_guard<std::mutex> lock (mutex);
    pending = bbt;
}

void TimebaseMaster::startTransport()
{
    jack_transport_start (client);
}
void TimebaseMaster::stopTransport()
{
    jack_transport_stop (client);
}

void TimebaseMaster::timebase (jack_transport_state_t, jack_nframes_t, jack_position_t* position, int, void* argument)
{
    auto& self = *static_cast<TimebaseMaster*> (argument);
    if (self.mutex.try_lock())
    {
        // Only this callback touches published, so it is read below without the lock.
        self.published = self.pending;
        self.mutex.unlock();
    }

    const auto& bbt = self.published;
    constexpr auto bbtBit = static_cast<int> (JackPositionBBT);
    // Flags other than the bar-beat-tick one pass through unchanged. The fields are filled in even
    // with that flag cleared, so a reader has to go by valid.
    const auto others = static_cast<int> (position->valid) & ~bbtBit;
    position->valid = static_cast<jack_position_bits_t> (bbt.barBeatTick ? others | bbtBit : others);
    position->bar = bbt.bar;
    position->beat = bbt.beat;
    position->tick = bbt.tick;
    position->bar_start_tick = 0.0;
    position->beats_per_bar = bbt.beatsPerBar;
    position->beat_type = 4.0f;
    position->ticks_per_beat = bbt.ticksPerBeat;
    position->beats_per_minute = bbt.bpm;
}
