#pragma once

#include <string>

// Waits until the display's window manager has handled everything it was
// sent before this call: it asks the manager a question that only it
// answers (the frame it would put around a window of its own, not shown),
// and a window manager handles what it is sent in order. Fluxbox answers
// that question only about the root, where it writes the frame: the same
// question goes about the root too, and the first answer counts. A window manager
// may take a request in several steps, each seen by the other clients (its
// full screen writes the window's state, moves the window, then writes the
// state again): a test that acts after the first step races it.
//
// On the display named ($DISPLAY when it is empty). False when the answer
// did not come within the time. Over an XCB connection of its own, whose
// errors stay its own.
bool awaitWindowManagerRoundTrip (const std::string& display, int timeoutMs);
