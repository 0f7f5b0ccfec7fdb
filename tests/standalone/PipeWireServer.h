#pragma once

#include "support/ScopedEnvironment.h"

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A private PipeWire daemon for one test, the way most desktops give JACK
// to their users: its socket in a runtime folder of its own, found by the
// clients of this process through PIPEWIRE_RUNTIME_DIR while the object
// lives, so that a user's daemon is never touched. It has no sound card and
// no session manager: a null sink, "nullsink", whose monitor ports give back
// what is played into it, on a dummy driver. JACK clients reach it through
// PipeWire's libjack, which pw-jack puts first on LD_LIBRARY_PATH.
//
// The daemon is stopped when the object goes, and also when this process
// dies, whatever the reason.
class PipeWireServer
{
public:
    static constexpr const char* sinkName = "nullsink";

    PipeWireServer();
    ~PipeWireServer();

    // Why the PipeWire tests cannot run on this machine; empty when they can.
    const std::string& getSkipReason() const noexcept { return skipReason; }
    // Why the daemon did not come up; empty once it shows its sink to JACK
    // clients.
    const std::string& getError() const noexcept { return error; }

    // pw-jack, to start a JACK program on the daemon with.
    const std::string& getLauncher() const noexcept { return pwJack; }
    // A file of that name in the daemon's private folder.
    std::string pathOf (const std::string& name) const { return folder + "/" + name; }

    // Starts the JACK program (its path first) under pw-jack as a child of
    // this process, which ends with it; its output goes to the file.
    pid_t startClient (const std::vector<std::string>& program, const std::string& outputPath) const;
    // Runs the JACK program under pw-jack to its end and gives what it
    // printed; nothing when it did not end well within the time.
    std::optional<std::string> runClient (const std::vector<std::string>& program) const;
    // jack_lsp -c: every JACK port and the ports it is connected to, each
    // of those on a line of its own after it, indented.
    std::optional<std::string> listConnections() const;

private:
    void start();
    void stop();

    ScopedEnvironment environment;
    pid_t pid = -1;
    std::string daemon;
    std::string pwJack;
    std::string jackLsp;
    std::string folder;
    std::string skipReason;
    std::string error;

    PipeWireServer (const PipeWireServer&) = delete;
    PipeWireServer& operator= (const PipeWireServer&) = delete;
};
