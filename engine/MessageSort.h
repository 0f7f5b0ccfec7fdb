#pragma once

#include "engine/EngineMessage.h"

// Stable sort of messages by sampleOffset that never allocates: a bottom-up
// merge sort through a caller-provided scratch area of at least `count`
// messages. Already sorted input (the usual case) costs one pass.
void stableSortBySampleOffset (EngineMessage* messages, int count, EngineMessage* scratch) noexcept;
