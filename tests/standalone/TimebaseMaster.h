#pragma once

#include <jack/jack.h>

#include <mutex>

// A JACK client acting as the server's timebase master, as a sequencer
// would: it publishes the bar, beat, tick and tempo the test sets, and
// starts and stops the server's transport.
//
// Threads: the test's thread sets what is published; JACK's process thread
// copies it in the timebase callback when the copy is free, and otherwise
// publishes what it copied before.
class TimebaseMaster
{
public:
    struct Bbt
    {
        int bar = 1;
        int beat = 1;
        int tick = 0;
        double ticksPerBeat = 1920.0;
        double bpm = 120.0;
        float beatsPerBar = 4.0f;
        // Whether the bar, beat and tick are flagged as valid.
        bool barBeatTick = true;
    };

    TimebaseMaster();
    ~TimebaseMaster();

    // False when the client could not join the server or become master.
    bool isMaster() const noexcept { return master; }

    void publish (const Bbt& bbt);
    void startTransport();
    void stopTransport();

private:
    static void timebase (jack_transport_state_t state, jack_nframes_t numFrames, jack_position_t* position,
                          int newPosition, void* argument);

    jack_client_t* client = nullptr;
    bool master = false;
    std::mutex mutex;
    Bbt pending;
    Bbt published;

    TimebaseMaster (const TimebaseMaster&) = delete;
    TimebaseMaster& operator= (const TimebaseMaster&) = delete;
};
