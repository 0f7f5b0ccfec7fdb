#pragma once

#include <functional>
#include <memory>

namespace juce
{
class ComponentPeer;
}

// Tells when the window manager changes a window's state (_NET_WM_STATE),
// as it does when the window enters or leaves full screen. JUCE reads that
// property only to see the window minimised, and tells of full screen only
// through the moves and resizes that come with it: a window the manager gives
// back at the place and size it had while full screen would never learn
// that it left.
//
// It also tells when the window's size hints (WM_NORMAL_HINTS) are written:
// JUCE writes them anew, without the limits of the window's sizes, whenever
// it sends the window's bounds, also without a move or resize (the window's
// first paint), and tells of none of it. And it tells when the window
// shows on the screen, mapped by the window manager: a window it frames
// without moving it (X's static gravity) hears of no move or resize from
// JUCE when it shows.
//
// It listens on an X connection of its own, whose socket JUCE's run loop
// watches beside its own connection's: nothing polls, and JUCE's handling of
// its events is left as it is. Without a display it tells of nothing.
//
// Threads: message thread; the run loop calls it there.
class WindowStateWatch
{
public:
    // Watches the peer's window for as long as this lives, which must not be
    // longer than the peer's. onChange runs after each change of the state,
    // onHintsWritten after each writing of the hints, onMapped each time the
    // window shows; of those that came together, in that order with onChange
    // last.
    WindowStateWatch (juce::ComponentPeer& peer, std::function<void()> onChange,
                      std::function<void()> onHintsWritten = {}, std::function<void()> onMapped = {});
    ~WindowStateWatch();

    WindowStateWatch (const WindowStateWatch&) = delete;
    WindowStateWatch& operator= (const WindowStateWatch&) = delete;

private:
    struct Connection;

    void readEvents();

    std::unique_ptr<Connection> connection;
    std::function<void()> onChange;
    std::function<void()> onHintsWritten;
    std::function<void()> onMapped;
};
