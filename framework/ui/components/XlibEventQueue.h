#pragma once

// JUCE reads its X connection when the connection's socket has data. But a
// request that waits for a reply (a paint's check for its completion, a
// property read, a focus query) also takes the events that came before the
// reply into Xlib's queue, where they waited for the next X event: on an
// idle desktop for seconds. A window manager's full screen, or its leaving
// it, reached the window only when something else happened; a dialog the
// window manager had focused while the dialog asked where the focus was
// learnt of it only then, and typing went nowhere in between.
//
// Threads: message thread (the host's thread, when it drives the plug-in's
// loop), over JUCE's own display connection.
namespace xlibevents
{
// Has the run loop (JUCE's, patched) dispatch the events Xlib holds for
// JUCE's connection before it sleeps, and at every pass of a loop its host
// drives; nothing without a display. It lasts until JUCE closes the
// connection, and asking again changes nothing.
void dispatchHeldEvents();
}
