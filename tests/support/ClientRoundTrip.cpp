/*
 * Proves a client has caught up by sending it a numbered ping and watching recorded requests for
 * the matching reply. The recording is opened first, then the ping goes out on a separate
 * connection, and a loop reads the recording until the reply's callback sets a flag or time runs
 * out. Failures come back as text, and the atom can be made ahead of time by a separate call.
 */
#include "support/ClientRoundTrip.h"

#include "support/XRecording.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <chrono>
#include <cstdint>
#include <cstring>

namespace
{
// Xlib ignores what an error handler returns; having one installed replaces the default handler,
// which ends the process.
int ignoreError (Display*, XErrorEvent*)
{
    return 0;
}

// Where a SendEvent request carries its event, and where a client
// message's first two data words lie in the event.
constexpr std::size_t sentEventAt = 12;
// A request has 12 bytes before its event: type, propagate flag, length, destination and mask
// (1+1+2+4+4). The event likewise has 12 before its data: type, format, sequence, window and
// message type.
constexpr std::size_t messageDataAt = 12;

std::uint32_t word (const unsigned char* data)
{
    // Copied, since the bytes may not be aligned for a 32-bit read.
    std::uint32_t value = 0;
    std::memcpy (&value, data, sizeof (value));
    return value;
}
}

std::string awaitClientRoundTrip (unsigned long window, const std::string& display, int timeoutMs,
                                  const std::function<void()>& meanwhile)
{
    auto* connection = XOpenDisplay (display.empty() ? nullptr : display.c_str());
    if (connection == nullptr)
        return "could not connect to " + display;
    const auto ping = static_cast<std::uint32_t> (XInternAtom (connection, "_NET_WM_PING", False));
    // Tells this ping's answer from an earlier one's.
    static std::uint32_t pings = 0;
    const auto token = ++pings;

    bool answered = false;
    XRecording recording (
        display, window, { X_SendEvent, X_SendEvent, 0, 0, false },
        [&] (XRecording::Origin origin, unsigned long, const unsigned char* data, std::size_t bytes)
        {
            const auto* event = data + sentEventAt;
            // Once true it stays true, whatever requests follow. The size check, 12 + 32 = 44
            // bytes, comes before any read of the event, and the mask drops the bit that marks a
            // sent event.
            answered = answered
                       || (origin == XRecording::Origin::client && data[0] == X_SendEvent
                           && bytes >= sentEventAt + sizeof (xEvent) && (event[0] & 0x7f) == ClientMessage
                           && word (event + messageDataAt) == ping && word (event + messageDataAt + 4) == token);
        });
    std::string result;
    if (! recording.isRecording())
        result = "the X server does not record requests (RECORD)";
    else
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom (connection, "WM_PROTOCOLS", False);
        // With format 32 each long travels as 32 bits, so the token is kept to that width.
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long> (ping);
        event.xclient.data.l[1] = static_cast<long> (token);
        event.xclient.data.l[2] = static_cast<long> (window);
        // A window gone meanwhile is the wait's business, not an error of
        // the test's; the handler goes back before anything else runs.
        const auto previousHandler = XSetErrorHandler (ignoreError);
        // An empty event mask sends the event to the client that created the window.
        XSendEvent (connection, window, False, NoEventMask, &event);
        // Waits for the server to process the ping, so that a BadWindow error arrives while the
        // ignoring handler is still installed.
        XSync (connection, False);
        XSetErrorHandler (previousHandler);

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
        // Short waits where the test's own loop must run meanwhile.
        const auto step = meanwhile ? 0 : 50;
        // The deadline is checked only between rounds, so a slow callback can overrun it.
        while (! answered && std::chrono::steady_clock::now() < deadline)
        {
            if (meanwhile)
                meanwhile();
            recording.readWhatCame (step);
        }
        recording.finish();
        if (! answered)
            result = "the window's client did not answer a ping within " + std::to_string (timeoutMs) + " ms";
    }
    XCloseDisplay (connection);
    return result;
}

bool preparePings (const std::string& display)
{
    auto* connection = XOpenDisplay (display.empty() ? nullptr : display.c_str());
    if (connection == nullptr)
        return false;
    // False makes the atom when it is missing; it outlives this connection, until the server
    // resets.
    const auto made = XInternAtom (connection, "_NET_WM_PING", False) != None;
    XCloseDisplay (connection);
    return made;
}
