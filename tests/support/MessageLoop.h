#pragma once

#include <functional>

// Runs JUCE's message loop on the message thread while a test waits. JUCE's
// runDispatchLoopUntil polls: with nothing to dispatch it sleeps a
// millisecond and looks again, a thousand wake-ups a second for as long as
// the wait lasts, and the longer a busy machine makes the wait, the more
// processor time it burns. These block until a message, an X event or a
// timer arrives, and wake at least every `checkIntervalMs` to ask again
// about what arrives without a message (another thread, another process).
namespace messageloop
{
constexpr int checkIntervalMs = 10;

// Dispatches messages until the condition holds or the time is up, and
// gives the condition's last answer.
bool runUntil (const std::function<bool()>& condition, int timeoutMs);

// Dispatches messages for the given time.
void runFor (int milliseconds);
}
