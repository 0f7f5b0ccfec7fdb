#pragma once

#include "engine/EngineMessage.h"

class AudioEngineImpl;
class Chain;

// Applies one due message: engine kinds (connections, re-ordering, voice
// limits and starts) to the engine, every other kind to each chain its
// address names and, within it, to the module with its id. Targets that do
// not exist are passed over. Audio thread only.
class MessageRouter
{
public:
    explicit MessageRouter (AudioEngineImpl& owner) noexcept
        : engine (owner)
    {
    }

    void dispatch (const EngineMessage& message) noexcept;

private:
    void dispatchToChains (const EngineMessage& message) noexcept;
    void applyToChain (Chain& chain, const EngineMessage& message) noexcept;
    void dispatchConnect (const EngineMessage& message) noexcept;
    void dispatchVoiceStart (const EngineMessage& message) noexcept;

    AudioEngineImpl& engine;
    int voicesPerStart = 1;
};
