#include "engine/ModuleInputPorts.h"

#include "engine/AudioEngineImpl.h"
#include "engine/Chain.h"
#include "engine/Module.h"

void ModuleInputPorts::allocate (AudioEngineImpl* owner, int n)
{
    engine = owner;
    rows.reset (new Row[static_cast<std::size_t> (n > 0 ? n : 0)]);
    count = n > 0 ? n : 0;
    needsResolve = true;
}

void ModuleInputPorts::bind (int i, const float** readPointer) noexcept
{
    rows[i].readPointer = readPointer;
    *readPointer = engine->getZeroBuffer();
}

void ModuleInputPorts::setSource (int i, int chain, int module, int output) noexcept
{
    rows[i].source = { chain, module, output };
}

void ModuleInputPorts::readUnconnected (Row& row) noexcept
{
    row.silent = row.constant = true;
    row.audioRate = false;
    *row.readPointer = engine->getZeroBuffer();
}

void ModuleInputPorts::resolveSource (Row& row, bool feedbackAllowed, int orderIndex, int chainIndex) noexcept
{
    row.resolvedChain = nullptr;
    row.resolvedModule = nullptr;
    row.resolver = Resolver::readUnconnected;
    if (row.source.chain == engine::unconnectedChain)
        return;
    Chain* const chain = engine->getChain (row.source.chain);
    if (chain == nullptr || ! chain->isActive())
        return;
    Module* const source = chain->getModule (row.source.module);
    // A source that does not exist, or names an output it does not have,
    // reads as unconnected rather than through a wild pointer.
    if (source == nullptr || row.source.output < 0 || row.source.output >= source->getNumOutputs())
        return;
    row.resolvedChain = chain;
    row.resolvedModule = source;
    const bool sameChain = row.source.chain == chainIndex;
    row.resolver = (feedbackAllowed && sameChain && source->getOrderIndex() >= orderIndex) ? Resolver::readFeedback
                                                                                           : Resolver::readConnected;
}

void ModuleInputPorts::resolve (bool feedbackAllowed, int orderIndex, int chainIndex) noexcept
{
    if (needsResolve)
    {
        for (int i = 0; i < count; ++i)
            resolveSource (rows[i], feedbackAllowed, orderIndex, chainIndex);
        needsResolve = false;
    }

    for (int i = 0; i < count; ++i)
    {
        Row& row = rows[i];
        if (row.readPointer == nullptr)
            continue;
        switch (row.resolver)
        {
            case Resolver::readUnconnected: readUnconnected (row); break;
            case Resolver::readConnected:
            {
                const ModuleOutputPorts::Port& port = row.resolvedModule->getOutputPorts().getPort (row.source.output);
                row.silent = port.silent;
                row.constant = port.constant;
                row.audioRate = port.audioRate;
                *row.readPointer = port.silent ? engine->getZeroBuffer() : port.buffer;
                break;
            }
            case Resolver::readFeedback:
                row.silent = row.constant = false;
                row.audioRate = true;
                *row.readPointer = row.resolvedModule->getFeedbackSlot (row.source.output);
                break;
        }
    }
}

void ModuleInputPorts::repointFeedbackInputs (int orderIndex, int chainIndex) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        Row& row = rows[i];
        if (row.resolvedModule == nullptr || row.readPointer == nullptr || row.source.chain != chainIndex
            || row.resolvedModule->getOrderIndex() < orderIndex)
            continue;
        *row.readPointer = row.resolvedModule->getOutputBuffer (row.source.output);
    }
}
