#include "support/XServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
// XTEST's client library is RECORD's.
#if ECHOLITH_TESTS_HAVE_XRECORD
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#endif

#include <algorithm>
#include <memory>
#include <mutex>

#include <poll.h>

namespace
{
std::mutex errorsLock;
std::vector<xserver::Error> errors;

int recordError (Display* display, XErrorEvent* event)
{
    char text[256] = {};
    XGetErrorText (display, event->error_code, text, sizeof (text));
    const std::lock_guard<std::mutex> scope (errorsLock);
    errors.push_back ({ event->error_code, event->request_code, event->minor_code, text });
    return 0;
}

// Installed before the first test opens a display, and left in place to the
// end: JUCE's display connection lives as long as its last initialiser.
// It also makes the atom WM_STATE, which a window manager makes on any
// desktop and the test displays have none of: JUCE looks the atom up only
// if it exists when it connects, and without it never sees a window as
// minimised (xserver::setWindowManagerState).
class XErrorEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        XSetErrorHandler (recordError);
        if (auto* display = XOpenDisplay (nullptr))
        {
            XInternAtom (display, "WM_STATE", False);
            XCloseDisplay (display);
        }
    }
};

const auto* const xErrorEnvironment = ::testing::AddGlobalTestEnvironment (new XErrorEnvironment());

// One connection for the process's own questions: a test asks again whenever
// JUCE's loop wakes, and each new connection costs the server a handshake.
Display* ownDisplay()
{
    static const std::unique_ptr<Display, int (*) (Display*)> display (XOpenDisplay (nullptr), XCloseDisplay);
    return display.get();
}
}

namespace xserver
{
std::size_t errorCount()
{
    const std::lock_guard<std::mutex> scope (errorsLock);
    return errors.size();
}

std::vector<Error> errorsSince (std::size_t first)
{
    const std::lock_guard<std::mutex> scope (errorsLock);
    if (first >= errors.size())
        return {};
    return { errors.begin() + std::ptrdiff_t (first), errors.end() };
}

bool isViewable (unsigned long window)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return false;
    XWindowAttributes attributes {};
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

void moveWindow (unsigned long window, int x, int y)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return;
    XMoveWindow (display, window, x, y);
    XSync (display, False);
}

void setWindowManagerState (unsigned long window, bool iconic)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return;
    const Atom state = XInternAtom (display, "WM_STATE", False);
    const long value[2] = { iconic ? IconicState : NormalState, 0 };
    XChangeProperty (display, window, state, state, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (value),
                     2);
    XSync (display, False);
}

#if ECHOLITH_TESTS_HAVE_XRECORD
bool canFakeInput()
{
    auto* const display = ownDisplay();
    int event = 0, error = 0, major = 0, minor = 0;
    return display != nullptr && XTestQueryExtension (display, &event, &error, &major, &minor) != 0;
}

namespace
{
// The key that gives the keysym; a key that gave nothing is given it when
// none does. Xlib's own answer does not know of the keys given here.
KeyCode keyGiving (Display* display, KeySym keysym)
{
    static std::map<KeySym, KeyCode> given;
    if (const auto code = XKeysymToKeycode (display, keysym))
        return code;
    if (const auto known = given.find (keysym); known != given.end())
        return known->second;

    int first = 0, last = 0, perKey = 0;
    XDisplayKeycodes (display, &first, &last);
    const std::unique_ptr<KeySym, int (*) (void*)> map (
        XGetKeyboardMapping (display, static_cast<KeyCode> (first), last - first + 1, &perKey), XFree);
    for (int code = last; map != nullptr && code >= first; --code)
    {
        const auto* symbols = map.get() + (code - first) * perKey;
        if (std::all_of (symbols, symbols + perKey, [] (KeySym symbol) { return symbol == NoSymbol; }))
        {
            KeySym symbols[] = { keysym };
            XChangeKeyboardMapping (display, code, 1, symbols, 1);
            XSync (display, False);
            return given[keysym] = static_cast<KeyCode> (code);
        }
    }
    return 0;
}
}

void pressKeys (const std::vector<unsigned long>& keysyms)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return;
    std::vector<KeyCode> keys;
    for (const auto keysym : keysyms)
    {
        keys.push_back (keyGiving (display, keysym));
        if (keys.back() == 0)
        {
            ADD_FAILURE() << "no key of the keyboard is free for keysym " << std::hex << keysym;
            return;
        }
    }
    for (const auto key : keys)
        XTestFakeKeyEvent (display, key, True, CurrentTime);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        XTestFakeKeyEvent (display, *key, False, CurrentTime);
    XSync (display, False);
}

void movePointer (int x, int y)
{
    if (auto* const display = ownDisplay())
    {
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XSync (display, False);
    }
}

void setButton (int button, bool down)
{
    if (auto* const display = ownDisplay())
    {
        XTestFakeButtonEvent (display, static_cast<unsigned int> (button), down ? True : False, CurrentTime);
        XSync (display, False);
    }
}

// Two connections of its own: RECORD sends what it intercepts over the one
// that enabled the context, which may be used for nothing else meanwhile.
struct RequestRecorder::Connection
{
    ~Connection()
    {
        for (auto* display : { control, data })
            if (display != nullptr)
                XCloseDisplay (display);
    }

    static void intercept (XPointer closure, XRecordInterceptData* item)
    {
        auto& self = *reinterpret_cast<Connection*> (closure);
        if (item->category == XRecordStartOfData)
            self.started = true;
        else if (item->category == XRecordEndOfData)
            self.ended = true;
        else if (item->category == XRecordFromClient && item->data != nullptr && item->data_len > 0)
            ++self.counts[item->data[0]];
        XRecordFreeData (item);
    }

    // Reads what the server recorded until the flag is raised, for at most
    // a few seconds.
    bool readUntil (const bool& flag)
    {
        for (int step = 0; step < 300 && ! flag; ++step)
        {
            XRecordProcessReplies (data);
            pollfd descriptor { ConnectionNumber (data), POLLIN, 0 };
            if (! flag)
                poll (&descriptor, 1, 10);
        }
        return flag;
    }

    Display* control = XOpenDisplay (nullptr);
    Display* data = XOpenDisplay (nullptr);
    XRecordContext context = 0;
    bool started = false;
    bool ended = false;
    std::map<int, int> counts;
};

RequestRecorder::RequestRecorder (unsigned long window)
    : connection (std::make_unique<Connection>())
{
    auto& c = *connection;
    int major = 0, minor = 0;
    if (c.control == nullptr || c.data == nullptr || XRecordQueryVersion (c.control, &major, &minor) == 0)
        return;
    std::unique_ptr<XRecordRange, int (*) (void*)> range (XRecordAllocRange(), XFree);
    range->core_requests.first = 1;
    range->core_requests.last = 127;
    range->ext_requests.ext_major.first = 128;
    range->ext_requests.ext_major.last = 255;
    range->ext_requests.ext_minor.first = 0;
    range->ext_requests.ext_minor.last = 65535;
    // Any resource of a client stands for the client.
    XRecordClientSpec client = window;
    auto* ranges = range.get();
    c.context = XRecordCreateContext (c.control, 0, &client, 1, &ranges, 1);
    XSync (c.control, False);
    if (c.context == 0
        || XRecordEnableContextAsync (c.data, c.context, Connection::intercept, reinterpret_cast<XPointer> (&c)) == 0)
        return;
    XFlush (c.data);
    c.readUntil (c.started);
}

RequestRecorder::~RequestRecorder()
{
    finish();
}

bool RequestRecorder::isRecording() const noexcept
{
    return connection->context != 0 && connection->started;
}

std::map<int, int> RequestRecorder::finish()
{
    auto& c = *connection;
    if (c.context == 0)
        return c.counts;
    XRecordDisableContext (c.control, c.context);
    XSync (c.control, False);
    c.readUntil (c.ended);
    XRecordFreeContext (c.control, c.context);
    XSync (c.control, False);
    c.context = 0;
    return c.counts;
}
#else
bool canFakeInput()
{
    return false;
}

void pressKeys (const std::vector<unsigned long>&) {}

void movePointer (int, int) {}

void setButton (int, bool) {}

struct RequestRecorder::Connection
{
};

RequestRecorder::RequestRecorder (unsigned long)
    : connection (std::make_unique<Connection>())
{
}

RequestRecorder::~RequestRecorder() = default;

bool RequestRecorder::isRecording() const noexcept
{
    return false;
}

std::map<int, int> RequestRecorder::finish()
{
    return {};
}
#endif
}
