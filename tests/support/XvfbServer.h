#pragma once

#include <sys/types.h>

#include <string>

// An X server of its own for one test: Xvfb on a display number it picks
// itself, which no other client has used, with no window manager. The test
// process's own display is left alone. It ends the server, and only it,
// when it goes; the server also ends with the test process, whatever the
// reason.
class XvfbServer
{
public:
    XvfbServer (int width, int height);
    ~XvfbServer();

    // Why the server cannot be had on this machine; empty when it can.
    const std::string& getSkipReason() const noexcept { return skipReason; }
    // Why it did not come up; empty once it did.
    const std::string& getError() const noexcept { return error; }
    // ":N", for $DISPLAY.
    const std::string& getDisplay() const noexcept { return display; }

    // For a program that a test starts beside the server (a window
    // manager): called in the forked child before it runs the program, it
    // ties the child to the test process and sends its output nowhere;
    // false when the test process is already gone.
    static bool prepareTiedChild (pid_t parent);
    // Ends a process the test started, and waits for it: asked first,
    // killed when it lingers. Sets the pid to -1.
    static void stop (pid_t& pid);

private:
    pid_t serverPid = -1;
    std::string display;
    std::string skipReason;
    std::string error;

    XvfbServer (const XvfbServer&) = delete;
    XvfbServer& operator= (const XvfbServer&) = delete;
};
