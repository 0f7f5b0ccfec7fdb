#pragma once

#include <functional>

// Whether a step that must not wait on another process (a JACK server that
// never answers, say) returns by itself. The step runs on the calling
// thread; unless it has returned within a wait far longer than a starved
// machine takes for it, another thread calls `release`, which must let the
// step go on (the server goes on, a socket is shut).
namespace unaided
{
bool returns (const std::function<void()>& step, const std::function<void()>& release);
}
