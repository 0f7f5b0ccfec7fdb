/*
 * Acts on one message by its kind, in a single pass with no queue. Connections and voice starts go
 * to the engine and its voice manager; kinds without a case of their own fall through to the
 * chains, where the address picks the chains and the module id picks the module. The one value
 * kept between messages is voicesPerStart, which a limit message sets and later voice starts read,
 * so the order of messages matters.
 */
#include "engine/MessageRouter.h"

#include "engine/AudioEngineImpl.h"
#include "engine/Module.h"
#include "engine/VoiceManager.h"

#include <algorithm>

void MessageRouter::dispatch (const EngineMessage& message) noexcept
{
    switch (message.kind)
    {
        case EngineMessage::Connect: dispatchConnect (message); return;
        case EngineMessage::RebuildChains:
            for (int index = engine::globalChainIndex; index < engine.getNumVoiceChains(); ++index)
                engine.getChain (index)->setNeedsOrder();
            return;
        case EngineMessage::MaxVoicesPerStart:
            // Kept between 1 and maxVoicesPerCall, so an intValue of 0 or -3 becomes 1. The value
            // is stored even when there is no voice manager.
            voicesPerStart = std::max (1, std::min (VoiceManager::maxVoicesPerCall, message.intValue));
            if (VoiceManager* const voices = engine.getVoiceManager())
                voices->limitVoicesPerStart (voicesPerStart);
            return;
        case EngineMessage::VoiceStart: dispatchVoiceStart (message); return;
        case EngineMessage::MaxVoices:
            if (VoiceManager* const voices = engine.getVoiceManager())
                voices->setMaxVoices (message.intValue);
            return;
        default: dispatchToChains (message); return;
    }
}

void MessageRouter::dispatchToChains (const EngineMessage& message) noexcept
{
    // The range is half open and clipped to the voice chains that exist: with 8 chains, -2 to 100
    // becomes 0 to 7. A reversed range runs no loop. A message that names a single chain ignores
    // the range.
    const int first = std::max (0, message.firstChain);
    const int end = std::min (message.endChain, engine.getNumVoiceChains());
    if (message.chain == EngineMessage::voiceChains)
    {
        for (int i = first; i < end; ++i)
            applyToChain (*engine.getChain (i), message);
    }
    else if (message.chain == EngineMessage::byVoiceKey)
    {
        VoiceManager* const voices = engine.getVoiceManager();
        if (voices == nullptr)
            return;
        int found[VoiceManager::maxVoicesPerCall];
        // Capped at the array's length, so the loop below stays inside found whatever number comes
        // back.
        const int count = std::min (voices->findVoices (message.voiceKey, found), VoiceManager::maxVoicesPerCall);
        for (int k = 0; k < count; ++k)
            if (found[k] >= first && found[k] < end)
                applyToChain (*engine.getChain (found[k]), message);
    }
    else if (message.chain != EngineMessage::unaddressed)
    {
        if (Chain* const chain = engine.getChain (message.chain))
            applyToChain (*chain, message);
    }
}

void MessageRouter::applyToChain (Chain& chain, const EngineMessage& message) noexcept
{
    // Held modules sit out slices on the promise that no message reaches them, so they are
    // released before anything changes. This happens even when the module id then finds nothing.
    chain.releaseHeldModules();
    if (message.kind == EngineMessage::ChainActive)
    {
        chain.setActive (message.getBoolValue());
        return;
    }
    Module* const module = chain.getModule (message.moduleId);
    if (module == nullptr)
        return;
    // Clearing is done by the base class on the output ports; the module's own handleMessage does
    // not see this kind.
    if (message.kind == EngineMessage::ClearOutputs)
        module->clearOutputs();
    else
        module->handleMessage (message);
}

void MessageRouter::dispatchConnect (const EngineMessage& message) noexcept
{
    // With a fixed chain at both ends there is one connection to make, and the voice range is not
    // read.
    if (message.chain != EngineMessage::voiceChains && message.sourceChain != EngineMessage::voiceChains)
    {
        engine.connectInput (message.sourceChain, message.sourceModule, message.sourceOutput, message.chain,
                             message.moduleId, message.destinationInput);
        return;
    }
    const int first = std::max (0, message.firstChain);
    const int end = std::min (message.endChain, engine.getNumVoiceChains());
    // An end marked voiceChains takes the loop's voice, while a fixed end stays put. With both
    // marked, voice 3 connects to itself; with a fixed source chain 2, each voice in the range
    // reads from chain 2.
    for (int voice = first; voice < end; ++voice)
    {
        const int destination = message.chain == EngineMessage::voiceChains ? voice : message.chain;
        const int source = message.sourceChain == EngineMessage::voiceChains ? voice : message.sourceChain;
        engine.connectInput (source, message.sourceModule, message.sourceOutput, destination, message.moduleId,
                             message.destinationInput);
    }
}

void MessageRouter::dispatchVoiceStart (const EngineMessage& message) noexcept
{
    VoiceManager* const voices = engine.getVoiceManager();
    if (voices == nullptr)
        return;
    // The smaller limit wins: 4 voices per start with a maximum of 2 voices gives 2.
    const int limit = std::min (voicesPerStart, voices->getMaxVoices());
    VoiceManager::VoiceSlot slots[VoiceManager::maxVoicesPerCall];
    const int count = std::min (voices->allocateVoices (message.intValue, message.voiceKey, limit, slots),
                                VoiceManager::maxVoicesPerCall);
    for (int k = 0; k < count; ++k)
    {
        // A slot with a negative chain index is skipped before any lookup, and the remaining slots
        // are still started.
        Chain* const chain = slots[k].chainIndex >= 0 ? engine.getChain (slots[k].chainIndex) : nullptr;
        if (chain == nullptr)
            continue;
        chain->setActive (true);
        chain->setVoiceId (slots[k].voiceId);
    }
}
