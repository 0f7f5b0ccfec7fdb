#include "engine/ModuleInputPorts.h"

#include "engine/AudioEngineImpl.h"
#include "engine/Chain.h"
#include "engine/Module.h"

namespace
{
// What an input with no source reads: silence, constant.
const ModuleOutputPorts::Port unconnectedPort {};
} // namespace

void ModuleInputPorts::allocate (AudioEngineImpl* owner, int n)
{
    engine = owner;
    zeroBuffer = engine->getZeroBuffer();
    rows.reset (new Row[static_cast<std::size_t> (n > 0 ? n : 0)]);
    for (int i = 0; i < n; ++i)
        rows[i].port = &unconnectedPort;
    count = n > 0 ? n : 0;
    needsResolve = true;
}

void ModuleInputPorts::bind (int i, const float** readPointer) noexcept
{
    rows[i].readPointer = readPointer;
    *readPointer = zeroBuffer;
}

void ModuleInputPorts::setSource (int i, int chain, int module, int output) noexcept
{
    rows[i].source = { chain, module, output };
}

void ModuleInputPorts::resolveSource (Row& row, bool feedbackAllowed, int orderIndex, int chainIndex) noexcept
{
    row.resolvedModule = nullptr;
    row.port = &unconnectedPort;
    row.feedback = false;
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
    row.resolvedModule = source;
    row.port = &source->getOutputPorts().getPort (row.source.output);
    const bool sameChain = row.source.chain == chainIndex;
    row.feedback = feedbackAllowed && sameChain && source->getOrderIndex() >= orderIndex;
}

void ModuleInputPorts::resolveSources (bool feedbackAllowed, int orderIndex, int chainIndex) noexcept
{
    readsFeedback = false;
    for (int i = 0; i < count; ++i)
    {
        resolveSource (rows[i], feedbackAllowed, orderIndex, chainIndex);
        readsFeedback = readsFeedback || (rows[i].feedback && rows[i].readPointer != nullptr);
    }
    needsResolve = false;
}

void ModuleInputPorts::readFeedback (Row& row) noexcept
{
    row.flags = { false, false, true };
    *row.readPointer = row.resolvedModule->getFeedbackSlot (row.source.output);
}
