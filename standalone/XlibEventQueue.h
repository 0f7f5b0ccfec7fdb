#pragma once

// JUCE reads its X connection when the connection's socket has data. But a
// request that waits for a reply (a paint's check for its completion, a
// property read) also takes the events that came before the reply into
// Xlib's queue, where they waited for the next X event: on an idle desktop
// for seconds, so that a window manager's full screen, or its leaving it,
// reached the window only when something else happened, and the window
// then read its bounds while the manager was still changing them.
//
// Threads: message thread, over JUCE's own display connection.
namespace xlibevents
{
// Has the run loop (JUCE's, patched) dispatch the events Xlib holds for
// JUCE's connection before it sleeps; nothing without a display. It lasts
// until JUCE closes the connection, and asking again changes nothing.
void dispatchHeldEvents();
}
