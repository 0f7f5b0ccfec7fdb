/*
 * Runs a small X window manager on a serving thread and lets a test thread steer it. The
 * constructor connects, claims the root window and announces itself before that thread starts;
 * from then on the thread sleeps in poll until the X server or a byte in a pipe wakes it. X events
 * go through handle, which answers them from remembered geometry and frames. Changes from the test
 * thread go through post as queued functions, so those maps need no lock, and post returns once
 * the X server has done them. Destruction queues a last command that ends the loop, then joins.
 */
#include "RefusingWindowManager.h"

#include "support/XcbAtom.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <poll.h>
#include <set>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
// Long enough for the X server on a busy machine.
constexpr auto refusingCommandTimeout = std::chrono::seconds (20);
}

struct RefusingWindowManager::Server
{
    ~Server()
    {
        // No thread runs when start failed, and then there is nothing to stop.
        if (thread.joinable())
        {
            // The flag is set on the serving thread itself, so the loop reads it without the lock.
            // If the loop has already ended, post returns at once instead of waiting.
            post ([this] { stopping = true; });
            thread.join();
        }
        // The connection and the pipe go after the join, since the loop uses both until it
        // returns.
        if (connection != nullptr)
            xcb_disconnect (connection);
        for (const auto end : wake)
            if (end >= 0)
                close (end);
    }

    bool start (const std::string& display)
    {
        connection = xcb_connect (display.c_str(), nullptr);
        // xcb_connect gives a connection object even on failure, so the error has to be asked for,
        // and the destructor still disconnects it.
        if (xcb_connection_has_error (connection) != 0)
            return fail ("could not connect to " + display);
        root = xcb_setup_roots_iterator (xcb_get_setup (connection)).data->root;
        // With the redirect, other clients' map and configure requests for children of the root
        // arrive here as events instead of being carried out. The notify mask adds news of windows
        // created, destroyed and unmapped.
        const std::uint32_t events[] = { XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY };
        // The X server lets one client at a time select the redirect on a window, so an error here
        // means that another holds it. The checked call waits for that answer, which would
        // otherwise turn up later among the events.
        if (auto* error = xcb_request_check (
                connection, xcb_change_window_attributes_checked (connection, root, XCB_CW_EVENT_MASK, events)))
        {
            std::free (error);
            return fail ("another window manager manages " + display);
        }
        frameExtents = xcbAtom (connection, "_NET_FRAME_EXTENTS");
        requestFrameExtents = xcbAtom (connection, "_NET_REQUEST_FRAME_EXTENTS");

        // The check window that tells clients a window manager keeps to the
        // desktop conventions.
        const auto check = xcb_generate_id (connection);
        xcb_create_window (connection, XCB_COPY_FROM_PARENT, check, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                           XCB_COPY_FROM_PARENT, 0, nullptr);
        const auto supporting = xcbAtom (connection, "_NET_SUPPORTING_WM_CHECK");
        // The property stands on the root and on the check window, which names itself. A client
        // follows the root's value and so can tell a live window manager from a property left
        // behind by one that is gone.
        for (const auto window : { root, check })
            xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, supporting, XCB_ATOM_WINDOW, 32, 1, &check);
        // What it answers, as window managers list it: clients ask for a
        // frame's size before the window shows only where it is listed.
        const xcb_atom_t supported[] = { supporting, frameExtents, requestFrameExtents };
        xcb_change_property (connection, XCB_PROP_MODE_REPLACE, root, xcbAtom (connection, "_NET_SUPPORTED"),
                             XCB_ATOM_ATOM, 32, std::size (supported), supported);
        const char name[] = "refusing";
        // The length leaves out the terminating zero: 9 bytes in the array, 8 in the property.
        xcb_change_property (connection, XCB_PROP_MODE_REPLACE, check, xcbAtom (connection, "_NET_WM_NAME"),
                             xcbAtom (connection, "UTF8_STRING"), 8, sizeof (name) - 1, name);
        sync();
        if (pipe (wake) != 0)
            return fail ("no pipe");
        // Started last: up to here the constructing thread uses the connection alone, and what it
        // wrote is visible to the new thread.
        thread = std::thread ([this] { serve(); });
        return true;
    }

    bool fail (const std::string& why)
    {
        error = why;
        return false;
    }

    // Runs the change on the serving thread and waits until the X server
    // has done it.
    bool post (std::function<void()> change)
    {
        // The lock is held from queueing to the wait, which releases it. Calling this from the
        // serving thread would block the very thread that has to run the command, until the
        // timeout.
        std::unique_lock<std::mutex> scope (lock);
        commands.push_back (
            [this, change = std::move (change)]
            {
                change();
                sync();
            });
        // The ticket is the command's place in the count of all posted. If two commands hold
        // tickets 1 and 2 and run in one batch, done goes from 0 to 2 and both waits are met.
        const auto ticket = ++posted;
        const char byte = 0;
        // After a start that failed before the pipe was opened, the descriptor is -1, so the write
        // fails and the caller gets false without a wait.
        if (write (wake[1], &byte, 1) != 1)
            return false;
        return finished.wait_for (scope, refusingCommandTimeout, [this, ticket] { return done >= ticket || ended; })
               && done >= ticket;
    }

    // A round trip: the server has handled every request before it.
    void sync() { std::free (xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr)); }

    // Tells waiting callers that no more commands will run, so that a lost connection does not
    // cost them the whole timeout.
    void serve()
    {
        serveUntilStopped();
        const std::lock_guard<std::mutex> scope (lock);
        ended = true;
        finished.notify_all();
    }

    void serveUntilStopped()
    {
        while (! stopping && xcb_connection_has_error (connection) == 0)
        {
            // Commands come before the events: the round trip after each command may read events
            // into XCB's own queue, where poll on the socket would not see them. The loop below
            // takes them out before the thread sleeps.
            runCommands();
            while (auto* event = xcb_poll_for_event (connection))
            {
                handle (*event);
                std::free (event);
            }
            // Requests made while handling events may still sit in XCB's output buffer, and the
            // sleep below has no time limit.
            xcb_flush (connection);
            if (stopping)
                return;
            pollfd sources[] = { { xcb_get_file_descriptor (connection), POLLIN, 0 }, { wake[0], POLLIN, 0 } };
            poll (sources, 2, -1);
            if ((sources[1].revents & POLLIN) != 0)
            {
                // A byte is written after its command is queued, so whatever is read here has its
                // command waiting for runCommands. A byte whose command has already run just costs
                // one spare turn of the loop.
                char bytes[64];
                [[maybe_unused]] const auto read = ::read (wake[0], bytes, sizeof (bytes));
            }
        }
    }

    void runCommands()
    {
        std::deque<std::function<void()>> due;
        {
            const std::lock_guard<std::mutex> scope (lock);
            // Taking the whole queue lets the commands run without the lock, so refuseRequests
            // need not wait for their round trips.
            due.swap (commands);
        }
        for (auto& command : due)
            command();
        if (due.empty())
            return;
        const std::lock_guard<std::mutex> scope (lock);
        // Counted after the whole batch has run, so a caller never sees its ticket reached before
        // its change is done.
        done += due.size();
        finished.notify_all();
    }

    void handle (const xcb_generic_event_t& event)
    {
        // The top bit marks an event sent by a client. A sent client message arrives as 161, and
        // 161 & 0x7f gives 33, XCB_CLIENT_MESSAGE.
        switch (event.response_type & 0x7f)
        {
            case XCB_CREATE_NOTIFY:
            {
                const auto& created = reinterpret_cast<const xcb_create_notify_event_t&> (event);
                geometry[created.window] = { created.x, created.y, created.width, created.height };
                break;
            }
            case XCB_DESTROY_NOTIFY:
            {
                const auto window = reinterpret_cast<const xcb_destroy_notify_event_t&> (event).window;
                geometry.erase (window);
                frames.erase (window);
                mapped.erase (window);
                focusLastShown (window);
                break;
            }
            case XCB_UNMAP_NOTIFY:
                // The window stays in mapped, so showing it again does not shift it by the frame a
                // second time.
                focusLastShown (reinterpret_cast<const xcb_unmap_notify_event_t&> (event).window);
                break;
            case XCB_MAP_REQUEST:
            {
                const auto window = reinterpret_cast<const xcb_map_request_event_t&> (event).window;
                tellFrame (window);
                // The frame goes where the window stands, and the window
                // inside it; a second request may come before the map.
                const auto& told = frameOf (window);
                // A window created at 100, 50 under a frame with left 4 and top 24 is moved to
                // 104, 74 before its first map.
                if (const auto known = geometry.find (window); known != geometry.end() && mapped.count (window) == 0)
                {
                    known->second.x += told.left;
                    known->second.y += told.top;
                    const std::uint32_t place[] = { std::uint32_t (known->second.x), std::uint32_t (known->second.y) };
                    xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
                }
                mapped.insert (window);
                shown.push_back (window);
                xcb_map_window (connection, window);
                // Follows the map because the X server refuses the focus to a window that is not
                // viewable.
                xcb_set_input_focus (connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
                break;
            }
            case XCB_CONFIGURE_REQUEST: answer (reinterpret_cast<const xcb_configure_request_event_t&> (event)); break;
            case XCB_CLIENT_MESSAGE:
            {
                const auto& message = reinterpret_cast<const xcb_client_message_event_t&> (event);
                if (message.type == requestFrameExtents)
                    tellFrame (message.window);
                break;
            }
            // Errors of unchecked requests, such as one for a window just destroyed, come as
            // events of type 0 and are dropped here.
            default: break;
        }
    }

    void answer (const xcb_configure_request_event_t& request)
    {
        bool refuse = false;
        {
            const std::lock_guard<std::mutex> scope (lock);
            refuse = refusing;
        }
        // A window without remembered geometry, such as one created before this manager connected,
        // has its request granted even while refusing.
        const auto known = geometry.find (request.window);
        if (refuse && known != geometry.end())
        {
            // What the window has, as the X server has it.
            xcb_configure_notify_event_t kept {};
            kept.response_type = XCB_CONFIGURE_NOTIFY;
            kept.event = request.window;
            kept.window = request.window;
            kept.above_sibling = XCB_NONE;
            kept.x = static_cast<std::int16_t> (known->second.x);
            kept.y = static_cast<std::int16_t> (known->second.y);
            kept.width = static_cast<std::uint16_t> (known->second.width);
            kept.height = static_cast<std::uint16_t> (known->second.height);
            xcb_send_event (connection, 0, request.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                            reinterpret_cast<const char*> (&kept));
            return;
        }
        // A shown window asks where its frame is to stand, the window
        // inside it; one not shown yet stands where it asks.
        const auto shown = mapped.count (request.window) > 0;
        const auto& told = frameOf (request.window);
        const auto left = shown ? told.left : 0;
        const auto top = shown ? told.top : 0;
        // The values come in the order of their bits in the mask.
        std::vector<std::uint32_t> values;
        // Just the values whose bits are set may go into the list, or the server would match them
        // to the wrong fields. A request for x and height has mask 1 | 8 = 9 and sends two values.
        const std::pair<std::uint16_t, std::uint32_t> fields[] = {
            { XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t> (request.x + left) },
            { XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t> (request.y + top) },
            { XCB_CONFIG_WINDOW_WIDTH, request.width },
            { XCB_CONFIG_WINDOW_HEIGHT, request.height },
            { XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width },
            { XCB_CONFIG_WINDOW_SIBLING, request.sibling },
            { XCB_CONFIG_WINDOW_STACK_MODE, request.stack_mode },
        };
        for (const auto& [bit, value] : fields)
            if ((request.value_mask & bit) != 0)
                values.push_back (value);
        xcb_configure_window (connection, request.window, request.value_mask, values.data());
        // Every change of a top-level window's geometry passes through here,
        // and is known at once: the server's notices of them come late.
        auto& given = geometry[request.window];
        // With a frame whose left is 4, a shown window asking for x 100 is remembered at 104, the
        // place a later refusal reports.
        if ((request.value_mask & XCB_CONFIG_WINDOW_X) != 0)
            given.x = request.x + left;
        if ((request.value_mask & XCB_CONFIG_WINDOW_Y) != 0)
            given.y = request.y + top;
        if ((request.value_mask & XCB_CONFIG_WINDOW_WIDTH) != 0)
            given.width = request.width;
        if ((request.value_mask & XCB_CONFIG_WINDOW_HEIGHT) != 0)
            given.height = request.height;
    }

    // A window gone from the screen hands the focus back to the one shown
    // before it, as a window manager does when a dialog closes.
    void focusLastShown (xcb_window_t gone)
    {
        const auto was = std::find (shown.begin(), shown.end(), gone);
        if (was == shown.end())
            return;
        // The window shown last is taken to hold the focus, without asking the server. With A, B,
        // C shown, losing B leaves the focus alone, and losing C then hands it to A.
        const auto hadFocus = was + 1 == shown.end();
        shown.erase (was);
        if (hadFocus && ! shown.empty())
            xcb_set_input_focus (connection, XCB_INPUT_FOCUS_POINTER_ROOT, shown.back(), XCB_CURRENT_TIME);
    }

    // A frame set by changeFrame wins over the one given to the constructor.
    const Frame& frameOf (xcb_window_t window) const
    {
        const auto known = frames.find (window);
        return known != frames.end() ? known->second : frame;
    }

    void tellFrame (xcb_window_t window)
    {
        const auto& told = frameOf (window);
        // Left, right, top, bottom.
        const std::uint32_t sides[] = { std::uint32_t (told.left), std::uint32_t (told.right), std::uint32_t (told.top),
                                        std::uint32_t (told.bottom) };
        xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, frameExtents, XCB_ATOM_CARDINAL, 32, 4, sides);
    }

    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
    int wake[2] = { -1, -1 };
    // Written during start, before the thread exists, so getError reads it without the lock.
    std::string error;
    std::thread thread;

    // The serving thread's own.
    Frame frame;
    std::map<xcb_window_t, Bounds> geometry;
    std::map<xcb_window_t, Frame> frames;
    // Windows shown at least once and not destroyed since; unmapping does not remove them.
    std::set<xcb_window_t> mapped;
    // The windows it showed, in the order it did, those still shown.
    std::vector<xcb_window_t> shown;
    bool stopping = false;

    // Shared with the test thread, under the lock.
    mutable std::mutex lock;
    std::condition_variable finished;
    std::deque<std::function<void()>> commands;
    // Commands handed in and commands finished; they are equal when nothing is pending.
    std::uint64_t posted = 0, done = 0;
    bool refusing = false;
    bool ended = false;
};

RefusingWindowManager::RefusingWindowManager (const std::string& display, Frame frame)
    : server (std::make_unique<Server>())
{
    // Set before start, because the serving thread reads it without the lock.
    server->frame = frame;
    server->start (display);
}

// Defined here, where Server is complete, as unique_ptr needs for deleting it.
RefusingWindowManager::~RefusingWindowManager() = default;

const std::string& RefusingWindowManager::getError() const noexcept
{
    return server->error;
}

// Does not wait for the serving thread: a request it has not yet answered may already get the new
// treatment.
void RefusingWindowManager::refuseRequests (bool refuse)
{
    const std::lock_guard<std::mutex> scope (server->lock);
    server->refusing = refuse;
}

// The manager's own configure requests are not redirected, so this works while refusing too. The
// bounds are the window's own area and are not shifted by the frame.
bool RefusingWindowManager::impose (unsigned long window, Bounds bounds)
{
    return server->post (
        [this, window, bounds]
        {
            const auto id = static_cast<xcb_window_t> (window);
            const std::uint32_t values[] = { std::uint32_t (bounds.x), std::uint32_t (bounds.y),
                                             std::uint32_t (bounds.width), std::uint32_t (bounds.height) };
            xcb_configure_window (
                server->connection, id,
                XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
            // A refusal that comes before the server's notice gives these.
            server->geometry[id] = bounds;
        });
}

bool RefusingWindowManager::changeFrame (unsigned long window, Frame frame)
{
    return server->post (
        [this, window, frame]
        {
            const auto id = static_cast<xcb_window_t> (window);
            // Stored first, because tellFrame looks the frame up again. The window does not move
            // now; the new sides count from its next granted position request.
            server->frames[id] = frame;
            server->tellFrame (id);
        });
}
