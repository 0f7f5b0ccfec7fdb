#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Watches the clients that come and go on the JACK server the test's process
// uses (JACK_DEFAULT_SERVER), through JACK's event monitor (jack_evmon) in a
// process of its own: its client-registration callback sees clients with no
// ports too, such as a device type's scan. A monitor in the test's process
// would be a second JACK client of it, the very thing under test.
//
// Start it once the server runs; it ends when the object goes, or with the
// server.
class JackClientMonitor
{
public:
    JackClientMonitor();
    ~JackClientMonitor();

    // Why it could not start; empty once it watches.
    const std::string& getError() const noexcept { return error; }

    // The most clients at one time, since the monitor started, whose names
    // begin with one of the prefixes. Waits until every client that came
    // and went before the call has been seen.
    int getMostAtOnce (const std::vector<std::string>& prefixes);

    // How many such clients registered since the monitor started.
    int countRegistered (const std::vector<std::string>& prefixes);

private:
    bool awaitWatching();
    bool catchUp();
    bool sendMarker();
    bool awaitMarker (std::chrono::milliseconds timeout) const;
    std::vector<std::string> readEvents() const;

    pid_t pid = -1;
    std::string logPath;
    std::string error;
    int markers = 0;

    JackClientMonitor (const JackClientMonitor&) = delete;
    JackClientMonitor& operator= (const JackClientMonitor&) = delete;
};
