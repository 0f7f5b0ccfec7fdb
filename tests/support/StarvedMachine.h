#pragma once

// How long a test waits for a sign (another process, the X server, a round
// trip through a window manager) before it gives up: a machine starved of
// processor time still gives the sign within it, and a wait that holds ends
// as soon as the sign comes.
namespace starvedmachine
{
constexpr int timeoutMs = 30000;
}
