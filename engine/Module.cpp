/*
 * Gives the base behaviour of a module: cautious defaults for the optional operations, the
 * one-time wiring of its ports, and its activation. By default a module claims no kept outputs, no
 * read-ahead and no repeated prepare, so a subclass must opt in to each shortcut. Activation
 * changes only set a flag and ask the chain for a new order; syncActivation later compares that
 * flag with the last one it saw and does the resulting work.
 */
#include "engine/Module.h"

#include "engine/AudioEngineImpl.h"
#include "engine/Chain.h"

#include <algorithm>
#include <new>

Module::~Module() = default;

int Module::beginBlock() noexcept
{
    return 1;
}

void Module::endBlock() noexcept
{
    blockEndNeeded = false;
}

void Module::tick() noexcept
{
    // Relies on process accepting a single sample.
    process (1);
}

bool Module::keepsOutputs() const noexcept
{
    return false;
}

bool Module::keepsOutput (int) const noexcept
{
    return false;
}

bool Module::filledOutputs() const noexcept
{
    return false;
}

bool Module::idles() const noexcept
{
    return false;
}

bool Module::outputsFollow (int) const noexcept
{
    // Unless a subclass says otherwise, a change on any input may change the outputs.
    return true;
}

bool Module::isReadAheadInput (int) const noexcept
{
    return false;
}

bool Module::isLeadInput (int) const noexcept
{
    return false;
}

Module::Again Module::preparesAgain() const noexcept
{
    return Again::never;
}

bool Module::prepareAgain() noexcept
{
    return false;
}

int Module::getReadAhead (int) noexcept
{
    return 0;
}

int Module::getReadAheadInStep (Module& other, int maxSamples) noexcept
{
    // The second module is asked only for what the first can give: of 64 samples, if this one
    // tells 40 and the other then tells 24, the result is 24.
    const int n = std::min (maxSamples, getReadAhead (maxSamples));
    return std::min (n, other.getReadAhead (n));
}

void Module::readAhead (int) noexcept {}

void Module::writeBehind (int) noexcept {}

void Module::setSampleRate (float) {}

int Module::configure (const void*)
{
    return 0;
}

void* Module::getMeterData() noexcept
{
    return nullptr;
}

void Module::reset() noexcept {}

void Module::resetHeld() noexcept {}

void Module::init (AudioEngineImpl* owner, Chain* chain, int chainIdx, int id)
{
    engine = owner;
    chainIndex = chainIdx;
    moduleId = id;
    if (! outputs.allocate (moduleId, numOutputs, engine))
        throw std::bad_alloc();
    inputs.allocate (engine, numInputs);
    ownChain = chain;
    outputChain = engine->getChain (engine::outputChainIndex);
    globalChain = engine->getChain (engine::globalChainIndex);
    // Comes last because binding writes into the port tables allocated above.
    bindPorts();
}

void Module::skipSlice() noexcept
{
    for (int i = 0; i < outputs.getCount(); ++i)
        outputs.skip (i);
}

void Module::deactivate() noexcept
{
    // An inactive module returns early, so the chain is not asked for a new order without a
    // change.
    if (! active)
        return;
    active = false;
    ownChain->setNeedsOrder();
}

void Module::activateUpstream() noexcept
{
    // Set before the walk so that a loop ends it: if A feeds B and B feeds A, B finds A already
    // active and goes no further. An upstream module that is already active is not walked through
    // again.
    active = true;
    ownChain->setNeedsOrder();
    for (int i = 0; i < inputs.getCount(); ++i)
    {
        const ModuleInputPorts::Source source = inputs.getSource (i);
        if (source.chain == engine::unconnectedChain)
            continue;
        Module* const upstream = engine->getModule (source.chain, source.module);
        if (upstream == nullptr || upstream->active)
            continue;
        upstream->ownChain->setNeedsOrder();
        upstream->activateUpstream();
    }
}

void Module::syncActivation() noexcept
{
    // Only the net change since the last call counts; a module switched off and on again in
    // between is not reset.
    if (active != wasActive)
    {
        if (active)
        {
            inputs.markForResolve();
        }
        else
        {
            reset();
            resetHeld();
        }
    }
    wasActive = active;
}
