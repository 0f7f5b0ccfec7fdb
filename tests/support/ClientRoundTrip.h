#pragma once

#include <functional>
#include <string>

// Waits until the client that made the window has handled every event the
// X server sent it before this call: it pings the window (_NET_WM_PING,
// which JUCE answers whether or not its window names the protocol) and
// looks, through the server's RECORD extension, for the answer among the
// client's requests; a client handles its events in order, and what they
// made it ask for has gone to the server before the answer. Paired with a
// round trip through the window manager after it, this tells that the
// program and the window manager are both idle, where waiting for a quiet
// spell only guesses.
//
// JUCE answers a ping only where the ping's atom existed when it opened the
// display: a display without a window manager has none until a client
// makes it (preparePings).
//
// `meanwhile` runs while it waits: the test's own message loop, where the
// window is the test process's own. Gives why the answer did not come
// within the time; empty once it did.
std::string awaitClientRoundTrip (unsigned long window, const std::string& display, int timeoutMs,
                                  const std::function<void()>& meanwhile = {});

// Makes the ping's atom on the display (or $DISPLAY when it is empty),
// before the clients to be pinged open it. False when it could not.
bool preparePings (const std::string& display);
