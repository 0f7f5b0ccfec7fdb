#pragma once

#include <csignal>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

// A private JACK server for one test: jackd with its dummy backend (no sound
// card, no real-time rights), under a server name of its own so that a
// user's server is never touched. Clients of this process find it through
// JACK_DEFAULT_SERVER while the object lives. The server is stopped when the
// object goes, and also when this process dies, whatever the reason.
//
// The test process opens no client of its own to see whether the server
// runs: libjack's first client starts a thread that a starved machine may
// schedule only after libjack gave it up and deleted what it uses, and the
// crash takes the whole test process with it.
//
// Every JACK server of one user shares a metadata store in /dev/shm, and a
// starting server wipes it under the clients of any other: one server at a
// time runs across all test processes, which hold a file lock for its life.
class JackServer
{
public:
    static constexpr int sampleRate = 48000;
    static constexpr int blockSize = 256;
    // Longest wait for the servers of other test processes to finish.
    static constexpr std::chrono::seconds lockTimeout { 300 };

    JackServer();
    ~JackServer();

    // Stops the server under its running clients, as a `kill` with that
    // signal does; SIGKILL leaves it no time to tell them, nor to leave the
    // user's JACK server registry.
    void stopNow (int signal = SIGTERM);
    // Starts the stopped server again under its name; getError() tells
    // whether it came up.
    void startAgain();
    // Halts the running server (SIGSTOP), as a machine that never schedules
    // it would, or lets it go on (SIGCONT).
    void halt();
    void goOn();

    // Why the JACK tests cannot run on this machine; empty when they can.
    const std::string& getSkipReason() const noexcept { return skipReason; }
    // Why the server did not come up; empty once it accepts clients.
    const std::string& getError() const noexcept { return error; }

private:
    void lockAgainstOtherServers();
    // Launches the server until it comes up whole; getError() tells why not.
    void start();
    void launch();
    void stop();
    void leaveServerRegistry();
    void waitUntilReady();
    bool acceptsClients();

    int lockFile = -1;
    pid_t pid = -1;
    bool killedOutright = false;
    std::string jackd;
    std::string jackWait;
    std::string name;
    std::string logPath;
    std::string skipReason;
    std::string error;
    std::optional<std::string> previousServerName;

    JackServer (const JackServer&) = delete;
    JackServer& operator= (const JackServer&) = delete;
};
