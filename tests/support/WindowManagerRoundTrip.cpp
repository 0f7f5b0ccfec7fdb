/*
 * Makes a window that is never mapped, asks for the frame extents of it and of the root, and waits
 * for that property to change on either. Property events are selected before the questions go out,
 * or a quick answer could be missed.
 */
#include "support/WindowManagerRoundTrip.h"

#include "support/XcbAtom.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <poll.h>

bool awaitWindowManagerRoundTrip (const std::string& display, int timeoutMs)
{
    auto* connection = xcb_connect (display.c_str(), nullptr);
    // xcb_connect gives an object even when it fails, and that too has to be disconnected.
    if (xcb_connection_has_error (connection) != 0)
    {
        xcb_disconnect (connection);
        return false;
    }
    const auto* screen = xcb_setup_roots_iterator (xcb_get_setup (connection)).data;
    const auto extents = xcbAtom (connection, "_NET_FRAME_EXTENTS");
    const auto request = xcbAtom (connection, "_NET_REQUEST_FRAME_EXTENTS");

    const auto window = xcb_generate_id (connection);
    const std::uint32_t events[] = { XCB_EVENT_MASK_PROPERTY_CHANGE };
    xcb_create_window (connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                       XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, events);
    // Selected on the root by this connection alone, beside what other
    // clients select there.
    xcb_change_window_attributes (connection, screen->root, XCB_CW_EVENT_MASK, events);
    for (const auto about : { window, screen->root })
    {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = about;
        message.type = request;
        // With these masks the message reaches the client that holds the root's substructure
        // redirection, the window manager.
        xcb_send_event (connection, 0, screen->root,
                        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                        reinterpret_cast<const char*> (&message));
    }
    // Requests are buffered: unflushed, the questions might never leave while poll waits.
    xcb_flush (connection);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    auto answered = false;
    while (! answered && xcb_connection_has_error (connection) == 0)
    {
        // Emptied before each poll, since events already read from the socket would not wake it.
        while (auto* event = xcb_poll_for_event (connection))
        {
            const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&> (*event);
            // The mask drops the bit that marks events sent by clients.
            answered = answered
                       || ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
                           && (changed.window == window || changed.window == screen->root) && changed.atom == extents);
            std::free (event);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
        if (answered || left <= 0)
            break;
        pollfd source { xcb_get_file_descriptor (connection), POLLIN, 0 };
        // The result is not needed: after a wake-up, a time-out or an interruption, the loop looks
        // at the queue once more and then at the deadline.
        poll (&source, 1, static_cast<int> (left));
    }
    xcb_destroy_window (connection, window);
    xcb_disconnect (connection);
    return answered;
}
