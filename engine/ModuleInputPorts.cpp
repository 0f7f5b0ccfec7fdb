/*
 * Turns the recorded source of each input into direct pointers to a port and its flags. The lookup
 * runs only when a resolve is pending; its results are packed into two lists, one for inputs that
 * read this slice and one for those that read a source's last sample, which each slice then walks.
 * Allocation must come before binding, and setting a source takes effect only at the next lookup.
 */
#include "engine/ModuleInputPorts.h"

#include "engine/AudioEngineImpl.h"
#include "engine/Chain.h"
#include "engine/Module.h"

namespace
{
// What an input with no source reads: silence, constant.
const ModuleOutputPorts::Port unconnectedInputPort {};
// What a feedback input sees: one sample that moves.
constexpr ModuleOutputPorts::Flags feedbackInputFlags { false, false, true };
} // namespace

void ModuleInputPorts::allocate (AudioEngineImpl* owner, int n)
{
    engine = owner;
    zeroBuffer = engine->getZeroBuffer();
    const auto size = static_cast<std::size_t> (n > 0 ? n : 0);
    rows.reset (new Row[size]);
    plainBindings.reset (new PlainBinding[size]);
    feedbackBindings.reset (new FeedbackBinding[size]);
    for (int i = 0; i < n; ++i)
    {
        // Rows start on the silent port, so their flags can be read before the first lookup.
        rows[i].port = &unconnectedInputPort;
        rows[i].flags = &unconnectedInputPort.flags;
    }
    count = n > 0 ? n : 0;
    plainEnd = plainBindings.get();
    feedbackEnd = feedbackBindings.get();
    needsResolve = true;
}

void ModuleInputPorts::bind (int i, const float** readPointer) noexcept
{
    // The address is kept so that each slice can repoint the module's own pointer; until the first
    // resolve it rests on the zero buffer.
    rows[i].readPointer = readPointer;
    *readPointer = zeroBuffer;
}

void ModuleInputPorts::setSource (int i, int chain, int module, int output) noexcept
{
    // Does not request a lookup itself; the caller has to mark the table for resolving.
    rows[i].source = { chain, module, output };
}

void ModuleInputPorts::resolveSource (Row& row, bool feedbackAllowed, int orderIndex, int chainIndex) noexcept
{
    // Back to unconnected first, so that each early return below leaves the row reading silence
    // instead of an old source.
    row.resolvedModule = nullptr;
    row.port = &unconnectedInputPort;
    row.flags = &unconnectedInputPort.flags;
    row.feedback = false;
    if (row.source.chain == engine::unconnectedChain)
        return;
    Chain* const chain = engine->getChain (row.source.chain);
    // An inactive chain reads as silence, and that result stands until the next lookup.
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
    // A source at the same or a later place in the same chain has not run yet this slice. For a
    // reader at place 2, sources at 2 (the module itself) and 5 are feedback, while one at 1 is a
    // plain read.
    row.feedback = feedbackAllowed && sameChain && source->getOrderIndex() >= orderIndex;
    // A feedback source has not set its flags for this slice yet, so the reader gets fixed ones.
    row.flags = row.feedback ? &feedbackInputFlags : &row.port->flags;
}

void ModuleInputPorts::resolveSources (bool feedbackAllowed, int orderIndex, int chainIndex) noexcept
{
    for (int i = 0; i < count; ++i)
        resolveSource (rows[i], feedbackAllowed, orderIndex, chainIndex);
    int numPlain = 0;
    int numFeedback = 0;
    // Each row enters at most one list, so arrays of count entries are enough for both.
    for (int i = 0; i < count; ++i)
    {
        Row& row = rows[i];
        // A row the module never bound reads nothing and is never updated.
        if (row.readPointer == nullptr)
            row.flags = &unconnectedInputPort.flags;
        else if (row.feedback)
            feedbackBindings[numFeedback++] = { row.readPointer,
                                                &row.resolvedModule->getOutputPorts().getPort (row.source.output) };
        else
            plainBindings[numPlain++] = { row.readPointer, row.port };
    }
    plainEnd = plainBindings.get() + numPlain;
    feedbackEnd = feedbackBindings.get() + numFeedback;
    needsResolve = false;
    // Part of flagsKey, so whatever a module kept under the old connections no longer matches,
    // even if the flags are the same.
    ++lookups;
}
