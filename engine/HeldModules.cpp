#include "engine/HeldModules.h"

#include "engine/AudioEngineImpl.h"
#include "engine/Chain.h"
#include "engine/Module.h"

void HeldModules::reserve (std::size_t numPorts)
{
    runningPorts.reserve (numPorts);
}

void HeldModules::plan (const Chain& chain, const AudioEngineImpl& engine) noexcept
{
    orderSize = chain.hasFeedbackLoop() ? 0 : chain.getOrderSize();
    numCandidates = 0;
    for (int i = 0; i < orderSize; ++i)
    {
        const auto k = static_cast<std::size_t> (i);
        const Module& module = *chain.getOrderedModule (i);
        mayIdle[k] = maySitOut (chain, module, engine);
        candidate[k] = mayIdle[k] && module.getHoldsWhenConstant();
        numCandidates += mayIdle[k] ? 1 : 0;
    }
    holding = false;
    settled = false;
}

void HeldModules::resetRunningPorts() noexcept
{
    for (ModuleOutputPorts::Port* const port : runningPorts)
        ModuleOutputPorts::resetForSlice (*port);
}

bool HeldModules::settleAgain (const Chain& chain) noexcept
{
    if (! chain.isActive())
        return false;
    if (settled && ! anyWaitingReady (chain))
        return false;
    holdSettled (chain);
    return true;
}

// A module with block calls, a side effect (a sink) or no outputs does not
// sit out; nor does one whose buffer another module writes too, which would
// overwrite the held sample.
bool HeldModules::maySitOut (const Chain& chain, const Module& module, const AudioEngineImpl& engine) const noexcept
{
    if (module.getWantsBlockCalls() || module.getIsSink() || module.isVoiceManaged() || module.isInFeedbackLoop()
        || module.getNumOutputs() == 0)
        return false;
    for (int output = 0; output < module.getNumOutputs(); ++output)
        if (engine.isBufferShared (module.getOutputBuffer (output)))
            return false;
    const ModuleInputPorts& inputs = module.getInputPorts();
    for (int i = 0; i < inputs.getCount(); ++i)
    {
        const int sourceChain = inputs.getSource (i).chain;
        if (sourceChain != engine::unconnectedChain && sourceChain != chain.getIndex())
            return false;
    }
    return true;
}

// Sources come before their readers in the order, so theirs is known.
bool HeldModules::sourcesSteady (const Chain& chain, const Module& module, bool followedOnly) const noexcept
{
    const ModuleInputPorts& inputs = module.getInputPorts();
    for (int i = 0; i < inputs.getCount(); ++i)
    {
        const ModuleInputPorts::Source source = inputs.getSource (i);
        if (source.chain == engine::unconnectedChain || (followedOnly && ! module.outputsFollow (i)))
            continue;
        if (source.chain != chain.getIndex())
            return false;
        const Module* const upstream = chain.getModule (source.module);
        // An inactive source reads as silence until the chain is ordered again.
        if (upstream == nullptr || ! upstream->isActive())
            continue;
        const int k = upstream->getOrderIndex();
        if (k < 0 || k >= orderSize || chain.getOrderedModule (k) != upstream || source.output < 0
            || source.output >= maxOutputs || (steady[static_cast<std::size_t> (k)] >> source.output & 1u) == 0)
            return false;
    }
    return true;
}

// Silent ports are constant too, and so are whole buffers of one value.
bool HeldModules::outputsConstant (const Module& module) noexcept
{
    if (module.filledOutputs())
        return true;
    for (int output = 0; output < module.getNumOutputs(); ++output)
        if (! module.getOutputPorts().isConstant (output))
            return false;
    return true;
}

// Of a module that keeps running, the outputs that come out the same.
std::uint32_t HeldModules::keptOutputs (const Chain& chain, const Module& module) const noexcept
{
    std::uint32_t kept = 0;
    if (module.keepsOutputs())
        kept = allOutputs;
    else
        for (int output = 0; output < module.getNumOutputs() && output < maxOutputs; ++output)
            if (module.keepsOutput (output))
                kept |= 1u << output;
    return kept != 0 && sourcesSteady (chain, module, true) ? kept : 0;
}

// A module still running that would now be held.
bool HeldModules::anyWaitingReady (const Chain& chain) const noexcept
{
    for (int k = 0; k < numWaiting; ++k)
    {
        const Module& module = *waiting[static_cast<std::size_t> (k)];
        if (outputsConstant (module) && sourcesSteady (chain, module, false))
            return true;
    }
    return false;
}

void HeldModules::holdSettled (const Chain& chain) noexcept
{
    bool any = false;
    for (int i = 0; i < orderSize; ++i)
    {
        const auto k = static_cast<std::size_t> (i);
        const Module& module = *chain.getOrderedModule (i);
        if (candidate[k])
        {
            held[k] = outputsConstant (module) && sourcesSteady (chain, module, false);
            steady[k] = held[k] ? allOutputs : 0;
        }
        else
        {
            held[k] = mayIdle[k] && module.idles();
            steady[k] = held[k] ? 0 : keptOutputs (chain, module);
        }
        any = any || held[k];
    }
    holding = any;
    settled = true;
    listRunning (chain);
}

void HeldModules::listRunning (const Chain& chain) noexcept
{
    numRunning = 0;
    numWaiting = 0;
    runningPorts.clear();
    for (int i = 0; i < orderSize; ++i)
    {
        const auto k = static_cast<std::size_t> (i);
        if (held[k])
            continue;
        Module* const module = chain.getOrderedModule (i);
        running[static_cast<std::size_t> (numRunning++)] = module;
        // A source that is not steady stays so until the hold is worked out
        // again, which only a waiting module or a release brings about: a
        // candidate reading one could never be ready, and is not looked at.
        if (candidate[k] && sourcesSteady (chain, *module, false))
            waiting[static_cast<std::size_t> (numWaiting++)] = module;
        ModuleOutputPorts& outputs = module->getOutputPorts();
        for (int port = 0; port < outputs.getCount(); ++port)
            runningPorts.push_back (&outputs.getPort (port));
    }
}
