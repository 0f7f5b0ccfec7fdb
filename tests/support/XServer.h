#pragma once

#include "support/XRecording.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Xlib's connection (Display), named without Xlib's header.
struct _XDisplay;

// What the UI tests ask of the X server themselves, over Xlib, kept apart
// from JUCE's headers (Xlib's macros clash with JUCE's names).
namespace xserver
{
// JUCE installs Xlib error handlers only in a standalone application. In a
// test (or a host) Xlib's default handler ends the process on the first X
// error, focusing an unmapped window for one. The test executables that
// hold UI tests install a handler that records each error instead, so the
// fixture can fail the test that caused it.
struct Error
{
    int errorCode;
    int requestCode;
    int minorCode;
    std::string text;
};

// The errors recorded since the process started, from the given one on.
std::size_t errorCount();
std::vector<Error> errorsSince (std::size_t first);

// Where the window stands on the screen with the frame a window manager put
// around it (the window's ancestor right under the root, its border
// included), or without one; all 0 when the tree cannot be read.
struct FramedArea
{
    int x = 0, y = 0, width = 0, height = 0;
};
FramedArea framedArea (unsigned long window);

// Waits until the window manager of the display the process runs on has
// handled everything it was sent before the call, as
// support/WindowManagerRoundTrip.h tells. False when no answer came within
// the time.
bool awaitWindowManagerRoundTrip (int timeoutMs);

// Whether the server shows the window now: JUCE gives focus only to a
// viewable window. Asked over a connection of our own, as JUCE's is private.
bool isViewable (unsigned long window);

// Moves the window as another client would, and waits until the server
// has done it.
void moveWindow (unsigned long window, int x, int y);

// A window of another client, right under the root and shown at the area,
// as a plug-in host's that an editor goes into; and its end, as that client
// destroys it. Both wait until the server has done them.
unsigned long createWindow (int x, int y, int width, int height);
void destroyWindow (unsigned long window);

// Sets the window's WM_STATE as a window manager does when it minimises the
// window (iconic) or shows it again: what JUCE reads to tell whether its
// window is minimised. The test display has no window manager to do it.
void setWindowManagerState (unsigned long window, bool iconic);

// Writes a property of the root window as a window manager does, of the
// type named and the format (8, 16 or 32 bits an item), or erases it: what
// the desktop's conventions publish there, well or badly formed.
void setRootProperty (const std::string& name, const std::string& type, int format, const std::vector<long>& items);
void deleteRootProperty (const std::string& name);

// The atom of the name, made when there is none yet: what a property of
// atoms holds, the desktop's _NET_SUPPORTED or a window's type.
long atom (const std::string& name);

// A window's property of format 32 (atoms, windows, cardinals) as its
// items, as a window manager reads it; empty when it is missing or of
// another format.
std::vector<long> windowProperty (unsigned long window, const std::string& name);
// The same over a connection of the caller's, to a display of its own.
std::vector<long> windowProperty (_XDisplay* display, unsigned long window, const std::string& name);

// What the screen shows in the area, as the server holds it: the windows
// where they stand, with a window manager's frames around them. 0xAARRGGBB,
// row by row; empty when it cannot be read.
struct ScreenImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
ScreenImage captureScreen (int x, int y, int width, int height);

// Keys and the pointer as a user works them, through the server's XTEST
// extension: keys go to the window with the keyboard focus, clicks to the
// one under the pointer. False where the server or this build has no XTEST;
// the others then do nothing.
bool canFakeInput();

// Presses the keys in order and releases them in reverse, as a chord such
// as { XK_Control_L, XK_comma }. A keysym that no key of the keyboard gives
// is first given a key of its own that gave none, for as long as the server
// runs: the test displays are the test processes' own.
void pressKeys (const std::vector<unsigned long>& keysyms);

// Moves the pointer to a point of the screen.
void movePointer (int x, int y);

// Presses or releases a mouse button (1 is the left one) where the pointer is.
void setButton (int button, bool down);

// Counts the requests that one client, the one that made the window, sends
// the server while the recorder lives, by major opcode, through the server's
// RECORD extension: what a process asks of the X server, its round trips
// included, seen from outside.
class RequestRecorder
{
public:
    static constexpr int getProperty = 20;
    static constexpr int queryPointer = 38;

    explicit RequestRecorder (unsigned long window);
    ~RequestRecorder();

    // False where the server or this build has no RECORD extension.
    bool isRecording() const noexcept;

    // Ends the recording and gives how many requests of each opcode came.
    std::map<int, int> finish();

private:
    std::map<int, int> counts;
    // Last, to end before what it counts into goes.
    std::unique_ptr<XRecording> recording;
};
}
