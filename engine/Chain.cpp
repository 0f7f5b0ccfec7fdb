#include "engine/Chain.h"

#include "engine/AudioEngineImpl.h"
#include "engine/Module.h"

#include <algorithm>

Chain::Chain (AudioEngineImpl* owner, int chainIndex)
    : index (chainIndex),
      engine (owner)
{
    modules.reserve (engine::maxModulesPerChain);
}

Chain::~Chain()
{
    // Destroy in the order the modules were added.
    for (Entry& entry : modules)
        entry.module.reset();
}

bool Chain::canAdd (int id) const noexcept
{
    return id >= 0 && id <= engine::maxModuleId && moduleById[static_cast<std::size_t> (id)] == nullptr
           && getNumModules() < engine::maxModulesPerChain;
}

bool Chain::addModule (std::unique_ptr<Module>& module, int id)
{
    if (! canAdd (id) || module == nullptr)
        return false;
    moduleById[static_cast<std::size_t> (id)] = module.get();
    modules.push_back ({ std::move (module), id });
    return true;
}

bool Chain::removeModule (int id)
{
    Module* const module = getModule (id);
    if (module == nullptr)
        return false;
    moduleById[static_cast<std::size_t> (id)] = nullptr;
    const auto found = std::find_if (modules.begin(), modules.end(),
                                     [&] (const Entry& entry) { return entry.module.get() == module; });
    // The order refers to modules by pointer; drop it before the module goes.
    orderSize = 0;
    found->module.reset();
    modules.erase (found);
    needsOrder = true;
    return true;
}

Module* Chain::getModule (int id) const noexcept
{
    if (id < 0 || id > engine::maxModuleId)
        return nullptr;
    return moduleById[static_cast<std::size_t> (id)];
}

Module* Chain::getModuleAt (int position) const noexcept
{
    if (position < 0 || position >= getNumModules())
        return nullptr;
    return modules[static_cast<std::size_t> (position)].module.get();
}

void Chain::setActive (bool on) noexcept
{
    if (active == on)
        return;
    active = on;
    if (! on)
        resetModules (true);
    if (Chain* const output = engine->getChain (engine::outputChainIndex))
        output->markInputsForResolve();
}

void Chain::resetModules (bool alsoHeld) noexcept
{
    for (Entry& entry : modules)
    {
        entry.module->reset();
        if (alsoHeld)
            entry.module->resetHeld();
    }
}

void Chain::deactivateModules() noexcept
{
    for (Entry& entry : modules)
        entry.module->deactivate();
}

void Chain::syncActivation() noexcept
{
    for (Entry& entry : modules)
        entry.module->syncActivation();
}

void Chain::markInputsForResolve() noexcept
{
    for (Entry& entry : modules)
        entry.module->markInputsForResolve();
}

int Chain::copyOrder (int* positions, bool* feedbackFlags, int maxEntries) const noexcept
{
    const int n = std::min (orderSize, maxEntries);
    for (int i = 0; i < n; ++i)
    {
        positions[i] = orderEntries[static_cast<std::size_t> (i)].position;
        feedbackFlags[i] = orderEntries[static_cast<std::size_t> (i)].module->isInFeedbackLoop();
    }
    return n;
}

void Chain::order() noexcept
{
    if (! needsOrder || ! (engine->isInitialOrderPending() || active))
        return;
    if (! mirrorLinkedOrder())
        computeOrder();
    needsOrder = false;
    hasFeedback = std::any_of (orderEntries.begin(), orderEntries.begin() + orderSize,
                               [] (const OrderEntry& entry) { return entry.module->isInFeedbackLoop(); });
}

// A chain linked to an already ordered chain holds the same modules at the
// same positions, so it takes that order instead of searching again.
bool Chain::mirrorLinkedOrder() noexcept
{
    for (const int linkedIndex : links)
    {
        const Chain* const linked = engine->getChain (linkedIndex);
        if (linked == nullptr || linked->needsOrder)
            continue;
        int n = 0;
        for (int i = 0; i < linked->orderSize; ++i)
        {
            const OrderEntry& source = linked->orderEntries[static_cast<std::size_t> (i)];
            Module* const module = getModuleAt (source.position);
            if (module == nullptr)
                continue;
            module->inFeedbackLoop = source.module->isInFeedbackLoop();
            module->orderIndex = n;
            module->markInputsForResolve();
            orderEntries[static_cast<std::size_t> (n++)] = { source.position, false, module };
        }
        orderSize = n;
        return true;
    }
    return false;
}

void Chain::clearVisitedMarks() noexcept
{
    for (Entry& entry : modules)
        entry.module->visited = false;
}

void Chain::markUpstream (Module* module) noexcept
{
    const ModuleInputPorts& inputs = module->getInputPorts();
    for (int i = 0; i < inputs.getCount(); ++i)
    {
        const ModuleInputPorts::Source source = inputs.getSource (i);
        if (source.chain != index)
            continue;
        Module* const upstream = getModule (source.module);
        if (upstream == nullptr || upstream->visited)
            continue;
        upstream->visited = true;
        markUpstream (upstream);
    }
}

void Chain::computeOrder() noexcept
{
    int size = 0;
    for (int position = 0; position < getNumModules(); ++position)
    {
        Module* const module = modules[static_cast<std::size_t> (position)].module.get();
        if (! module->active)
            continue;
        module->markInputsForResolve();
        // One search marks everything upstream in this chain; the module is
        // on a loop exactly when it is upstream of itself.
        clearVisitedMarks();
        markUpstream (module);
        module->inFeedbackLoop = module->visited;

        int insertAt = 0;
        for (int k = size; k > 0; --k)
            if (workingOrder[static_cast<std::size_t> (k - 1)]->visited)
            {
                insertAt = k;
                break;
            }
        std::move_backward (workingOrder.begin() + insertAt, workingOrder.begin() + size,
                            workingOrder.begin() + size + 1);
        std::move_backward (workingPositions.begin() + insertAt, workingPositions.begin() + size,
                            workingPositions.begin() + size + 1);
        workingOrder[static_cast<std::size_t> (insertAt)] = module;
        workingPositions[static_cast<std::size_t> (insertAt)] = position;
        ++size;
    }

    for (int i = 0; i < size; ++i)
    {
        Module* const module = workingOrder[static_cast<std::size_t> (i)];
        module->orderIndex = i;
        orderEntries[static_cast<std::size_t> (i)] = { workingPositions[static_cast<std::size_t> (i)], false, module };
    }
    orderSize = size;
}

void Chain::prepareSliceFeedback() noexcept
{
    for (int i = 0; i < orderSize; ++i)
        orderEntries[static_cast<std::size_t> (i)].module->getOutputPorts().resetForSlice();
    for (int i = 0; i < orderSize; ++i)
    {
        OrderEntry& entry = orderEntries[static_cast<std::size_t> (i)];
        entry.prepared = entry.module->resolveAndPrepareFeedback();
    }
}

void Chain::prepareSlicePlain() noexcept
{
    for (int i = 0; i < orderSize; ++i)
    {
        OrderEntry& entry = orderEntries[static_cast<std::size_t> (i)];
        entry.prepared = entry.module->resolveAndPreparePlain();
    }
}

void Chain::processSlice (int length) noexcept
{
    int i = 0;
    while (i < orderSize)
    {
        const OrderEntry& entry = orderEntries[static_cast<std::size_t> (i)];
        Module* const module = entry.module;
        if (! entry.prepared)
        {
            module->skipSlice();
            ++i;
            continue;
        }
        if (! module->inFeedbackLoop)
        {
            module->process (length);
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < orderSize && orderEntries[static_cast<std::size_t> (last + 1)].prepared
               && orderEntries[static_cast<std::size_t> (last + 1)].module->inFeedbackLoop)
            ++last;
        runFeedback (i, last, length);
        i = last + 1;
    }
}

// Runs a stretch of loop modules one sample at a time, so that each feedback
// input sees its source's previous sample: the first pass reads the value
// kept from the last slice, later passes the sample written one pass before.
void Chain::runFeedback (int first, int last, int length) noexcept
{
    RunEntry* const run = runModules.data();
    RunEntry* const end = run + (last - first + 1);
    for (int k = first; k <= last; ++k)
    {
        Module* const module = orderEntries[static_cast<std::size_t> (k)].module;
        run[k - first] = { module->getSampleStep(), module };
    }

    for (RunEntry* entry = run; entry != end; ++entry)
        entry->step (*entry->module);
    // After its first sample a module may have picked a cheaper routine for
    // the rest of the slice, having seen the slice's inputs.
    for (int k = first; k <= last; ++k)
    {
        RunEntry& entry = run[k - first];
        entry.module->getInputPorts().repointFeedbackInputs (k, index);
        entry.step = entry.module->getSampleStep();
    }
    for (int pass = 1; pass < length; ++pass)
        for (RunEntry* entry = run; entry != end; ++entry)
            entry->step (*entry->module);
    for (RunEntry* entry = run; entry != end; ++entry)
        entry->module->getOutputPorts().storeLastValues();
}
