#include "engine/Chain.h"

#include "engine/AudioEngineImpl.h"
#include "engine/Module.h"

#include <algorithm>

// How a chain works out the order its modules run in, and whether a linked
// voice chain can run in step with it: work done when the patch changes,
// never for a slice.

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

bool Chain::orderAfresh() noexcept
{
    if (! (engine->isInitialOrderPending() || active))
        return false;
    if (! mirrorLinkedOrder())
        computeOrder();
    needsOrder = false;
    hasFeedback = std::any_of (orderEntries.begin(), orderEntries.begin() + orderSize,
                               [] (const OrderEntry& entry) { return entry.module->isInFeedbackLoop(); });
    listPreparedAgain();
    plan.make (*this);
    listSlicePorts();
    held.plan (*this, *engine);
    return true;
}

void Chain::listSlicePorts() noexcept
{
    slicePorts.clear();
    offLoopSlicePorts.clear();
    for (int i = 0; i < orderSize; ++i)
    {
        firstSlicePort[static_cast<std::size_t> (i)] = static_cast<int> (slicePorts.size());
        Module& module = *orderEntries[static_cast<std::size_t> (i)].module;
        ModuleOutputPorts& outputs = module.getOutputPorts();
        for (int port = 0; port < outputs.getCount(); ++port)
        {
            slicePorts.push_back (&outputs.getPort (port));
            if (! module.isInFeedbackLoop())
                offLoopSlicePorts.push_back (&outputs.getPort (port));
        }
    }
    firstSlicePort[static_cast<std::size_t> (orderSize)] = static_cast<int> (slicePorts.size());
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

void Chain::listPreparedAgain() noexcept
{
    preparedKept = false;
    mayPrepareAgain = hasFeedback;
    numSliceWork = 0;
    for (int i = 0; i < orderSize && mayPrepareAgain; ++i)
    {
        Module* const module = orderEntries[static_cast<std::size_t> (i)].module;
        switch (module->preparesAgain())
        {
            case Module::Again::never: mayPrepareAgain = false; break;
            case Module::Again::idle: break;
            case Module::Again::withSliceWork: sliceWork[static_cast<std::size_t> (numSliceWork++)] = module; break;
            case Module::Again::withFirstSampleWork: break;
        }
    }
    for (int i = 0; i < orderSize && mayPrepareAgain; ++i)
    {
        Module* const module = orderEntries[static_cast<std::size_t> (i)].module;
        if (module->preparesAgain() == Module::Again::withFirstSampleWork)
            sliceWork[static_cast<std::size_t> (numSliceWork++)] = module;
    }
}

// Nothing the chain runs reads another voice chain, which the in-step chain
// could have written (or not yet) out of the usual order.
bool Chain::readsOnlyOwnVoice() const noexcept
{
    for (int k = 0; k < orderSize; ++k)
    {
        const ModuleInputPorts& inputs = orderEntries[static_cast<std::size_t> (k)].module->getInputPorts();
        for (int i = 0; i < inputs.getCount(); ++i)
        {
            const int source = inputs.getSource (i).chain;
            if (source >= 0 && source != index)
                return false;
        }
    }
    return true;
}

// The same modules in the same order and the same stretch plans; and no
// output buffer shared between the two, since each chain's outputs must
// hold until its own later modules have read them.
bool Chain::samePlanAs (const Chain& other) const noexcept
{
    if (orderSize != other.orderSize || ! (plan == other.plan))
        return false;
    for (int k = 0; k < orderSize; ++k)
    {
        const Module& mine = *orderEntries[static_cast<std::size_t> (k)].module;
        const Module& theirs = *other.orderEntries[static_cast<std::size_t> (k)].module;
        if (mine.getModuleId() != theirs.getModuleId() || mine.isInFeedbackLoop() != theirs.isInFeedbackLoop()
            || mine.getNumOutputs() != theirs.getNumOutputs())
            return false;
        for (int output = 0; output < mine.getNumOutputs(); ++output)
            if (mine.getOutputBuffer (output) == theirs.getOutputBuffer (output))
                return false;
    }
    return true;
}

bool Chain::canRunInStepWith (const Chain& other) const noexcept
{
    return &other != this && index >= 0 && other.index >= 0 && isOrdered() && other.isOrdered()
           && plan.getNumStretches() > 0 && samePlanAs (other) && readsOnlyOwnVoice() && other.readsOnlyOwnVoice();
}

// Chains are paired once both are ordered, and again whenever either is
// ordered afresh, so the list holds while the pairing does.
void Chain::setInStepChain (Chain* other) noexcept
{
    inStepChain = other;
    if (other == nullptr)
        return;
    for (int p = 0; p < plan.getNumSteps(); ++p)
    {
        const StretchPlan::Step& step = plan.getStep (p);
        const StretchPlan::Step& theirStep = other->plan.getStep (p);
        stepsInStep[static_cast<std::size_t> (p)] = { step.kind, step.module, step.nextRun, theirStep.module,
                                                      theirStep.nextRun };
    }
}
