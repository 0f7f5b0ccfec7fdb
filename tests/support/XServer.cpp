/*
 * Gives tests a direct line to the X server, beside the connection JUCE holds. An error handler
 * installed before the tests run gathers X errors from every connection of the process into one
 * locked list, which tests read by position. The window, property, screen and input helpers share
 * one lazily opened connection and do nothing, or return an empty value, when there is no display.
 * Those that change something end with XSync, so the server has handled the change, and reported
 * any error, before they return. RequestRecorder counts requests through an XRecording instead.
 */
#include "support/XServer.h"

#include "support/WindowManagerRoundTrip.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
// XTEST's client library is RECORD's.
#if ECHOLITH_TESTS_HAVE_XRECORD
#include <X11/extensions/XTest.h>
#endif

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

namespace
{
// Guards errors: Xlib calls the handler on whichever thread is reading the connection at the time.
std::mutex errorsLock;
std::vector<xserver::Error> errors;

// Takes the place of Xlib's default handler, which ends the process, so a test goes on after an
// error and can look at it later. Xlib ignores the returned value. A handler must send no requests
// on the display; XGetErrorText looks the text up on the client's side.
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

// Registered while statics are initialised, so that SetUp runs before any test. GoogleTest owns
// the object and deletes it.
const auto* const xErrorEnvironment = ::testing::AddGlobalTestEnvironment (new XErrorEnvironment());

// One connection for the process's own questions: a test asks again whenever
// JUCE's loop wakes, and each new connection costs the server a handshake.
Display* ownDisplay()
{
    // Opened by the first call and closed at the end of the process. A failed open is kept as null
    // and not tried again, hence the null check in each caller.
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

// Meant to be paired with errorCount: with 3 errors counted before a step and 5 in the list after
// it, first = 3 gives the entries at 3 and 4. Returns copies, so the lock is not held while the
// caller looks at them.
std::vector<Error> errorsSince (std::size_t first)
{
    const std::lock_guard<std::mutex> scope (errorsLock);
    // Nothing new since the count, or a position past the end, from which no iterator may be
    // formed.
    if (first >= errors.size())
        return {};
    return { errors.begin() + std::ptrdiff_t (first), errors.end() };
}

void setRootProperty (const std::string& name, const std::string& type, int format, const std::vector<long>& items)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return;
    // Xlib takes format 32 items as longs, the others packed.
    std::vector<unsigned char> bytes;
    std::vector<short> shorts;
    for (const auto item : items)
    {
        bytes.push_back (static_cast<unsigned char> (item));
        shorts.push_back (static_cast<short> (item));
    }
    // The count passed below is in items, not bytes, so the pointer must go to the array whose
    // element size fits the format: three items of format 16 are read as six bytes of shorts.
    // Values too large for the narrower formats are cut to their low bits.
    const auto* data = format == 32   ? reinterpret_cast<const unsigned char*> (items.data())
                       : format == 16 ? reinterpret_cast<const unsigned char*> (shorts.data())
                                      : bytes.data();
    XChangeProperty (display, DefaultRootWindow (display), XInternAtom (display, name.c_str(), False),
                     XInternAtom (display, type.c_str(), False), format, PropModeReplace, data,
                     static_cast<int> (items.size()));
    XSync (display, False);
}

void deleteRootProperty (const std::string& name)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return;
    XDeleteProperty (display, DefaultRootWindow (display), XInternAtom (display, name.c_str(), False));
    XSync (display, False);
}

// Makes the atom if the server has none of that name yet, so a 0 means that there is no display.
long atom (const std::string& name)
{
    auto* const display = ownDisplay();
    return display != nullptr ? static_cast<long> (XInternAtom (display, name.c_str(), False)) : 0;
}

std::vector<long> windowProperty (unsigned long window, const std::string& name)
{
    auto* const display = ownDisplay();
    return display != nullptr ? windowProperty (display, window, name) : std::vector<long> {};
}

// Reads at most 1024 units of 32 bits from the start of the property; a longer one is cut off
// there. A missing property, one of another format and a failed read all give an empty list.
std::vector<long> windowProperty (Display* display, unsigned long window, const std::string& name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const auto read = XGetWindowProperty (display, window, XInternAtom (display, name.c_str(), False), 0, 1024, False,
                                          AnyPropertyType, &type, &format, &count, &left, &data);
    std::vector<long> items;
    // Xlib returns format 32 items as longs, whatever the size of a long, so the data can be read
    // as an array of them.
    if (read == Success && format == 32 && data != nullptr)
        items.assign (reinterpret_cast<const long*> (data), reinterpret_cast<const long*> (data) + count);
    // Freed whether or not the format matched, as Xlib allocates the data in either case.
    if (data != nullptr)
        XFree (data);
    return items;
}

// Climbs from the window to its ancestor directly below the root, which is the frame if a window
// manager put one around it and the window itself if not, and returns that one's outer area in
// root coordinates.
FramedArea framedArea (unsigned long window)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return {};
    const auto root = DefaultRootWindow (display);
    // Held while the tree is walked: a window manager replaces frames.
    XGrabServer (display);
    // Lets go of the server on every way out, the early returns included; while it is grabbed, no
    // other client's requests are handled. The XSync makes sure the release is not left in the
    // buffer.
    const std::unique_ptr<Display, int (*) (Display*)> release (display,
                                                                [] (Display* held)
                                                                {
                                                                    XUngrabServer (held);
                                                                    return XSync (held, False);
                                                                });
    for (;;)
    {
        Window treeRoot = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, window, &treeRoot, &parent, &children, &count) == 0)
            return {};
        // Only the parent is wanted, but Xlib allocates the list of children all the same.
        if (children != nullptr)
            XFree (children);
        if (parent == root)
            break;
        window = parent;
    }
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (display, window, &attributes) == 0)
        return {};
    // The position is that of the border's outer corner, while the size leaves the border out: 800
    // x 600 with a border of 2 gives 804 x 604.
    return { attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
             attributes.height + 2 * attributes.border_width };
}

bool awaitWindowManagerRoundTrip (int timeoutMs)
{
    return ::awaitWindowManagerRoundTrip ({}, timeoutMs);
}

bool isViewable (unsigned long window)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return false;
    XWindowAttributes attributes {};
    // Viewable means that the window and all its ancestors are mapped, so a mapped window inside
    // an unmapped frame gives false.
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

void moveWindow (unsigned long window, int x, int y)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return;
    XMoveWindow (display, window, x, y);
    // Waits for the server only. Where a window manager takes such requests over, it may apply the
    // move later or differently.
    XSync (display, False);
}

// The window belongs to the shared connection and stays until destroyWindow or the end of the
// process. Width and height must be above zero, or the server refuses the window.
unsigned long createWindow (int x, int y, int width, int height)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return 0;
    const auto window =
        XCreateSimpleWindow (display, DefaultRootWindow (display), x, y, static_cast<unsigned int> (width),
                             static_cast<unsigned int> (height), 0, 0, 0);
    XMapWindow (display, window);
    XSync (display, False);
    return window;
}

void destroyWindow (unsigned long window)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return;
    XDestroyWindow (display, window);
    XSync (display, False);
}

void setWindowManagerState (unsigned long window, bool iconic)
{
    auto* const display = ownDisplay();
    if (display == nullptr)
        return;
    const Atom state = XInternAtom (display, "WM_STATE", False);
    // The property holds two items, the state and the icon's window, here none. They are longs
    // because Xlib takes format 32 data that way.
    const long value[2] = { iconic ? IconicState : NormalState, 0 };
    XChangeProperty (display, window, state, state, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (value),
                     2);
    XSync (display, False);
}

ScreenImage captureScreen (int x, int y, int width, int height)
{
    auto* const display = ownDisplay();
    if (display == nullptr || width <= 0 || height <= 0)
        return {};
    // XDestroyImage is a macro, so it needs a function around it to serve as a deleter.
    const auto destroy = [] (XImage* image) { XDestroyImage (image); };
    const std::unique_ptr<XImage, decltype (destroy)> image (
        XGetImage (display, DefaultRootWindow (display), x, y, static_cast<unsigned int> (width),
                   static_cast<unsigned int> (height), AllPlanes, ZPixmap),
        destroy);
    // No image comes back when the server refuses the area, for example when part of it lies off
    // the screen.
    if (image == nullptr)
        return {};
    ScreenImage screen { width, height, {} };
    screen.pixels.reserve (static_cast<std::size_t> (width) * static_cast<std::size_t> (height));
    // Filled row by row, so the pixel at column, row is at row * width + column. The top byte is
    // set to opaque: 0x123456 becomes 0xff123456.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            screen.pixels.push_back (0xff000000u | (XGetPixel (image.get(), column, row) & 0xffffffu));
    return screen;
}

// Records core requests 1 to 127 and those of extensions, but no events. The first byte of a
// request is its major opcode, so all requests of one extension count under one key. The callback
// holds this, so the recorder must stay at its address while it records.
RequestRecorder::RequestRecorder (unsigned long window)
    : recording (std::make_unique<XRecording> (
        std::string(), window, XRecording::Ranges { 1, 127, 0, 0, true },
        [this] (XRecording::Origin origin, unsigned long, const unsigned char* request, std::size_t bytes)
        {
            if (origin == XRecording::Origin::client && bytes > 0)
                ++counts[request[0]];
        }))
{
}

RequestRecorder::~RequestRecorder()
{
    // Ending the recording may still add to counts, so it is done while the members are alive.
    finish();
}

bool RequestRecorder::isRecording() const noexcept
{
    return recording->isRecording();
}

std::map<int, int> RequestRecorder::finish()
{
    // Reads everything up to the end marker, so the counts are complete only after this.
    recording->finish();
    return counts;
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
    // Also finds keysyms that a key gives only with a modifier; the caller then has to press that
    // modifier as well.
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
        // The table has perKey entries for each key, starting at the lowest code: with first = 8
        // and perKey = 7, key 10 starts at entry 14. The search runs from the highest code down
        // and takes a key only if all its entries are empty.
        const auto* symbols = map.get() + (code - first) * perKey;
        if (std::all_of (symbols, symbols + perKey, [] (KeySym symbol) { return symbol == NoSymbol; }))
        {
            KeySym symbols[] = { keysym };
            XChangeKeyboardMapping (display, code, 1, symbols, 1);
            XSync (display, False);
            // Remembered for the rest of the process, so a later call uses the same key and does
            // not take up another.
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
    // All keys are looked up before the first is pressed, so a keysym without a key fails the test
    // with nothing held down.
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
    // Released in reverse, as a hand would do it: Control and C go down in that order, then C
    // comes up before Control.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        XTestFakeKeyEvent (display, *key, False, CurrentTime);
    XSync (display, False);
}

void movePointer (int x, int y)
{
    if (auto* const display = ownDisplay())
    {
        // Screen -1 stands for the one the pointer is on; x and y are absolute places on it.
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XSync (display, False);
    }
}

// A press lasts until a second call with down = false, so that a test can move the pointer in
// between to drag.
void setButton (int button, bool down)
{
    if (auto* const display = ownDisplay())
    {
        XTestFakeButtonEvent (display, static_cast<unsigned int> (button), down ? True : False, CurrentTime);
        XSync (display, False);
    }
}
#else
// Tells tests beforehand that the input functions below do nothing in this build.
bool canFakeInput()
{
    return false;
}

void pressKeys (const std::vector<unsigned long>&) {}

void movePointer (int, int) {}

void setButton (int, bool) {}
#endif
}
