/*
 * Records X traffic over two connections: control creates, synchronises and ends the recording,
 * while data only carries what the server recorded. The constructor enables a context and waits
 * for the start marker; after that, reading the data connection makes Xlib call dispatch, which
 * passes each request or event to the intercept. The intercept therefore runs only inside the
 * constructor, readWhatCame and finish, on the calling thread. A context of 0 means there is
 * nothing to read or end. Without the RECORD headers, stubs report that nothing records.
 */
#include "support/XRecording.h"

#include "support/StarvedMachine.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#if ECHOLITH_TESTS_HAVE_XRECORD
#include <X11/extensions/record.h>
#endif

#include <chrono>
#include <poll.h>

#if ECHOLITH_TESTS_HAVE_XRECORD
struct XRecording::Connection
{
    Connection (const std::string& name, Intercept interceptToCall)
        : control (XOpenDisplay (name.empty() ? nullptr : name.c_str())),
          data (XOpenDisplay (name.empty() ? nullptr : name.c_str())),
          intercept (std::move (interceptToCall))
    {
    }

    ~Connection()
    {
        for (auto* display : { control, data })
            if (display != nullptr)
                XCloseDisplay (display);
    }

    // Xlib calls this for each recorded item while XRecordProcessReplies runs; closure is the
    // Connection given when the context was enabled. The two markers only raise flags, which
    // readUntil waits for.
    static void dispatch (XPointer closure, XRecordInterceptData* item)
    {
        auto& self = *reinterpret_cast<Connection*> (closure);
        if (item->category == XRecordStartOfData)
            self.started = true;
        else if (item->category == XRecordEndOfData)
            self.ended = true;
        else if ((item->category == XRecordFromClient || item->category == XRecordFromServer) && item->data != nullptr
                 && self.intercept)
        {
            // Lets readWhatCame tell whether a pass brought anything, without asking the
            // intercept.
            ++self.handedOn;
            // The length comes in units of four bytes: an event with a data_len of 8 is handed on
            // as 32 bytes.
            self.intercept (item->category == XRecordFromClient ? Origin::client : Origin::server, item->id_base,
                            item->data, std::size_t (item->data_len) * 4);
        }
        // Every item is freed here, markers included, so the intercept must copy whatever it wants
        // to keep beyond its call.
        XRecordFreeData (item);
    }

    // Reads what the server recorded until the flag is raised, within the
    // starved-machine deadline.
    bool readUntil (const bool& flag)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (starvedmachine::timeoutMs);
        for (;;)
        {
            // Replies are processed before the flag is tested and before the wait, so a marker
            // that is already there ends the loop at once, even with no time left.
            XRecordProcessReplies (data);
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now())
                    .count();
            if (flag || left <= 0)
                return flag;
            // Sleeps until the socket has data, but no longer than the time left, so a silent
            // server cannot hold the test past the deadline.
            pollfd descriptor { ConnectionNumber (data), POLLIN, 0 };
            poll (&descriptor, 1, static_cast<int> (left));
        }
    }

    Display* const control;
    Display* const data;
    const Intercept intercept;
    XRecordContext context = 0;
    bool started = false;
    bool ended = false;
    unsigned long handedOn = 0;
};

XRecording::XRecording (const std::string& display, unsigned long clientResource, const Ranges& ranges,
                        Intercept intercept)
    : connection (std::make_unique<Connection> (display, std::move (intercept)))
{
    auto& c = *connection;
    int major = 0, minor = 0;
    // Leaves context at 0, which turns isRecording false and makes readWhatCame and finish return
    // early.
    if (c.control == nullptr || c.data == nullptr || XRecordQueryVersion (c.control, &major, &minor) == 0)
        return;
    // Xlib hands the range out zeroed, and a zero range selects nothing, so what is not filled in
    // below stays unrecorded.
    std::unique_ptr<XRecordRange, int (*) (void*)> range (XRecordAllocRange(), XFree);
    range->core_requests.first = static_cast<unsigned char> (ranges.firstRequest);
    range->core_requests.last = static_cast<unsigned char> (ranges.lastRequest);
    range->delivered_events.first = static_cast<unsigned char> (ranges.firstEvent);
    range->delivered_events.last = static_cast<unsigned char> (ranges.lastEvent);
    if (ranges.extensionRequests)
    {
        // Core requests have major opcodes up to 127 and extensions those from 128 on; the minor
        // range takes in each request of an extension.
        range->ext_requests.ext_major.first = 128;
        range->ext_requests.ext_major.last = 255;
        range->ext_requests.ext_minor.first = 0;
        range->ext_requests.ext_minor.last = 65535;
    }
    // Any resource of a client stands for the client.
    XRecordClientSpec clients = clientResource != 0 ? clientResource : XRecordAllClients;
    auto* rangeList = range.get();
    c.context = XRecordCreateContext (c.control, 0, &clients, 1, &rangeList, 1);
    // The context is made over one connection and enabled over the other, so the server must have
    // handled its creation before the second one names it.
    XSync (c.control, False);
    if (c.context == 0
        || XRecordEnableContextAsync (c.data, c.context, Connection::dispatch, reinterpret_cast<XPointer> (&c)) == 0)
    {
        c.context = 0;
        ADD_FAILURE() << "the X server has RECORD but would not record";
        return;
    }
    // The enabling request may still sit in Xlib's buffer, and the start marker comes only in
    // answer to it.
    XFlush (c.data);
    if (! c.readUntil (c.started))
        ADD_FAILURE() << "the X server's recording did not start within " << starvedmachine::timeoutMs << " ms";
}

XRecording::~XRecording()
{
    // Ending the recording can still call the intercept, so whatever the intercept refers to must
    // outlive this object.
    finish();
}

bool XRecording::isRecording() const noexcept
{
    return connection->context != 0 && connection->started;
}

void XRecording::readWhatCame (int waitMs)
{
    auto& c = *connection;
    if (c.context == 0)
        return;
    // What the server handled up to the round trip has been recorded by then.
    XSync (c.control, False);
    const auto before = c.handedOn;
    XRecordProcessReplies (c.data);
    pollfd descriptor { ConnectionNumber (c.data), POLLIN, 0 };
    // Waits only if the first pass handed on nothing; a caller with fresh data is not held up.
    if (c.handedOn == before && waitMs > 0)
        poll (&descriptor, 1, waitMs);
    // Runs at least once, to take in what the wait brought, then goes on until the socket has
    // nothing more.
    do
        XRecordProcessReplies (c.data);
    while (poll (&descriptor, 1, 0) > 0);
}

bool XRecording::finish()
{
    auto& c = *connection;
    // A second call, such as the destructor's after an explicit finish, only repeats the first
    // result.
    if (c.context == 0)
        return c.ended;
    // Sent over control, since data is taken up by the recording until the end marker arrives.
    XRecordDisableContext (c.control, c.context);
    XSync (c.control, False);
    if (c.started && ! c.readUntil (c.ended))
        ADD_FAILURE() << "the X server's recording did not end within " << starvedmachine::timeoutMs
                      << " ms: what it recorded last is missing";
    XRecordFreeContext (c.control, c.context);
    XSync (c.control, False);
    c.context = 0;
    return c.ended;
}
#else
// Empty, but it has to be a complete type for the unique_ptr to create and delete it.
struct XRecording::Connection
{
};

XRecording::XRecording (const std::string&, unsigned long, const Ranges&, Intercept)
    : connection (std::make_unique<Connection>())
{
}

XRecording::~XRecording() = default;

bool XRecording::isRecording() const noexcept
{
    return false;
}

void XRecording::readWhatCame (int) {}

bool XRecording::finish()
{
    return false;
}
#endif
