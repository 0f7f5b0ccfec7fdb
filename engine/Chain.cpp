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
    std::size_t numPorts = 0;
    for (const Entry& entry : modules)
        numPorts += static_cast<std::size_t> (entry.module->getNumOutputs());
    slicePorts.reserve (numPorts);
    offLoopSlicePorts.reserve (numPorts);
    keptCursors.reserve (numPorts);
    held.reserve (numPorts);
    std::size_t numInputs = 0;
    for (const Entry& entry : modules)
        numInputs += static_cast<std::size_t> (entry.module->getNumInputs());
    outsideFlags.reserve (numInputs);
    keptReads.reserve (numInputs);
    keptFeedbackReads.reserve (numInputs);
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
    slicePorts.clear();
    offLoopSlicePorts.clear();
    found->module.reset();
    modules.erase (found);
    setNeedsOrder();
    return true;
}

Module* Chain::getModuleAt (int position) const noexcept
{
    if (position < 0 || position >= getNumModules())
        return nullptr;
    return modules[static_cast<std::size_t> (position)].module.get();
}

void Chain::setNeedsOrder() noexcept
{
    needsOrder = true;
    engine->chainNeedsOrder();
    release();
}

void Chain::setActive (bool on) noexcept
{
    if (active == on)
        return;
    active = on;
    release();
    if (! on)
        resetModules (true);
    if (Chain* const output = engine->getChain (engine::outputChainIndex))
        output->markInputsForResolve();
}

void Chain::resetModules (bool alsoHeld) noexcept
{
    release();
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
    release();
    for (Entry& entry : modules)
        entry.module->markInputsForResolve();
}

// Each port's cursor back at its buffer's start, its flags cleared for the
// prepare that sets them. No module reads a port of its own chain before
// the port's module is prepared (a loop's readers see fixed flags), so all
// of them may be reset before the first prepare.
void Chain::resetSlicePorts() noexcept
{
    for (ModuleOutputPorts::Port* const port : slicePorts)
        ModuleOutputPorts::resetForSlice (*port);
}

// True when every module is prepared.
bool Chain::prepareSliceFeedback() noexcept
{
    if (preparedKept && sameOutsideFlags() && prepareSliceAgain())
        return keptAllPrepared;
    return prepareSliceAfresh();
}

bool Chain::prepareSliceAfresh() noexcept
{
    ++flagsEpoch;
    resetSlicePorts();
    // A module's prepare may end its voice and switch the chain off; the
    // modules after it still render this slice, so they are resolved and
    // prepared like the others, reading their sources' samples of the slice.
    bool all = true;
    for (int i = 0; i < orderSize; ++i)
    {
        OrderEntry& entry = orderEntries[static_cast<std::size_t> (i)];
        entry.prepared = entry.module->resolveAndPrepare();
        all = all && entry.prepared;
    }
    keepPrepared (all);
    return all;
}

// The flags of a module's inputs from this chain follow from the flags of
// those from outside it, since every module's prepare would decide as
// before, in order, and a loop's readers see fixed flags. Every change
// that looks the sources up again also releases or reorders the chain.
void Chain::keepPrepared (bool allPrepared) noexcept
{
    preparedKept = mayPrepareAgain;
    keptAllPrepared = allPrepared;
    if (! mayPrepareAgain)
        return;
    outsideFlags.clear();
    numSourceEpochs = 0;
    keptReads.clear();
    keptFeedbackReads.clear();
    for (int k = 0; k < orderSize; ++k)
    {
        const ModuleInputPorts& inputs = orderEntries[static_cast<std::size_t> (k)].module->getInputPorts();
        keepReads (inputs);
        keptFeedbackReads.insert (keptFeedbackReads.end(), inputs.beginFeedbackReads(), inputs.endFeedbackReads());
    }
}

bool Chain::compareOutsideFlags() noexcept
{
    for (const OutsideFlags& kept : outsideFlags)
        if (ModuleOutputPorts::wordOf (*kept.flags) != kept.word)
            return false;
    for (int s = 0; s < numSourceEpochs; ++s)
        sourceEpochs[static_cast<std::size_t> (s)].seen = *sourceEpochs[static_cast<std::size_t> (s)].epoch;
    return true;
}

void Chain::keepSourceEpoch (int sourceChain) noexcept
{
    const Chain* const source = engine->getChain (sourceChain);
    if (source == nullptr || numSourceEpochs < 0)
        return;
    for (int s = 0; s < numSourceEpochs; ++s)
        if (sourceEpochs[static_cast<std::size_t> (s)].epoch == &source->flagsEpoch)
            return;
    if (numSourceEpochs == maxSourceEpochs)
    {
        numSourceEpochs = -1;
        return;
    }
    sourceEpochs[static_cast<std::size_t> (numSourceEpochs++)] = { &source->flagsEpoch, source->flagsEpoch };
}

// The ports keep the flags the kept prepares set; only their cursors go
// back to the start, and every read of an input that moves to the start
// it had. A module that cannot prepare again leaves the chain to prepare
// all of them afresh, which repeats the work done so far.
bool Chain::prepareSliceAgain() noexcept
{
    for (ModuleOutputPorts::Port* const port : keptAllPrepared ? offLoopSlicePorts : slicePorts)
        *port->cursor = port->buffer;
    for (const KeptRead& read : keptReads)
        *read.readPointer = read.start;
    for (const ModuleInputPorts::FeedbackBinding& read : keptFeedbackReads)
        *read.readPointer = ModuleOutputPorts::feedbackStart (*read.port);
    for (int i = 0; i < numSliceWork; ++i)
        if (! sliceWork[static_cast<std::size_t> (i)]->prepareAgain())
            return false;
    return true;
}

void Chain::renderSliceLooped (int length) noexcept
{
    prepareSliceFeedback();
    processSlice (length);
}

// Without a loop a module reads only modules before it, whose prepare has
// set the flags it reads; and no prepare reads what a process writes, nor
// can a process switch the chain off. So each module is prepared just
// before it runs.
void Chain::renderSlicePlain (int length) noexcept
{
    if (preparedKept && sameOutsideFlags())
        processSliceKept (length);
    else
        renderSliceAfresh (length);
    // A new hold runs other modules, whose prepares were not kept.
    if (held.settle (*this))
        preparedKept = false;
}

void Chain::renderSliceAfresh (int length) noexcept
{
    ++flagsEpoch;
    bool all = true;
    if (held.isHolding())
    {
        held.resetRunningPorts();
        for (Module* const module : held)
            all = renderModule (*module, length) && all;
    }
    else
    {
        resetSlicePorts();
        for (int i = 0; i < orderSize; ++i)
            all = renderModule (*orderEntries[static_cast<std::size_t> (i)].module, length) && all;
    }
    keepPlainPrepared (all);
}

bool Chain::renderModule (Module& module, int length) noexcept
{
    if (! module.resolveOffLoopAndPrepare())
    {
        module.skipSlice();
        return false;
    }
    module.process (length);
    return true;
}

// What keepPrepared does for a chain without a loop, for the modules its
// slices run: held modules keep their ports as they are anyway. No process
// changes a flag its prepare set, so the flags after the slice are the ones
// each reader saw.
void Chain::keepPlainPrepared (bool allPrepared) noexcept
{
    preparedKept = false;
    if (! allPrepared)
        return;
    const bool holding = held.isHolding();
    numKeptRun = holding ? static_cast<int> (held.end() - held.begin()) : orderSize;
    for (int k = 0; k < numKeptRun; ++k)
    {
        Module* const module = holding ? held.begin()[k] : orderEntries[static_cast<std::size_t> (k)].module;
        if (module->preparesAgain() != Module::Again::idle)
            return;
        keptRun[static_cast<std::size_t> (k)] = module;
    }
    outsideFlags.clear();
    numSourceEpochs = 0;
    keptReads.clear();
    keptCursors.clear();
    for (int k = 0; k < numKeptRun; ++k)
    {
        Module& module = *keptRun[static_cast<std::size_t> (k)];
        keepReads (module.getInputPorts());
        ModuleOutputPorts& outputs = module.getOutputPorts();
        for (int port = 0; port < outputs.getCount(); ++port)
            keptCursors.push_back ({ outputs.getPort (port).cursor, outputs.getPort (port).buffer });
    }
    preparedKept = true;
}

void Chain::keepReads (const ModuleInputPorts& inputs) noexcept
{
    for (int i = 0; i < inputs.getCount(); ++i)
    {
        const ModuleInputPorts::Row& row = inputs.getRow (i);
        if (row.source.chain != index && row.source.chain != engine::unconnectedChain)
        {
            outsideFlags.push_back ({ row.flags, ModuleOutputPorts::wordOf (*row.flags) });
            keepSourceEpoch (row.source.chain);
        }
    }
    for (auto read = inputs.beginPlainReads(); read != inputs.endPlainReads(); ++read)
        if (! read->port->flags.constant)
            keptReads.push_back ({ read->readPointer, inputs.startOf (*read) });
}

// The running modules' flags stand as their kept prepares set them; only
// the cursors and reads go back to the start.
void Chain::processSliceKept (int length) noexcept
{
    for (const KeptRead& read : keptReads)
        *read.readPointer = read.start;
    for (const KeptCursor& kept : keptCursors)
        *kept.cursor = kept.buffer;
    for (int k = 0; k < numKeptRun; ++k)
        keptRun[static_cast<std::size_t> (k)]->process (length);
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

// Runs a stretch of loop modules so that each feedback input sees its
// source's previous sample: the first sample reads the value kept from the
// last slice, later ones the sample written one before. The samples run
// several at a time while the stretch's plan allows it, else one pass per
// sample. The first sample starts a stretch when every module can lead
// into it; else it is one pass over the modules of its own.
void Chain::runFeedback (int first, int last, int length) noexcept
{
    const int stretch = plan.find (first, last);
    int done = 0;
    if (stretch >= 0)
    {
        const int n = readAheadSpan (stretch, length);
        if (n >= shortestStretch && leadStretch (stretch))
        {
            runStretch (stretch, n);
            done = n;
        }
    }
    if (done == 0)
    {
        runSample (first, last);
        done = 1;
    }
    while (stretch >= 0 && done < length)
    {
        const int n = readAheadSpan (stretch, length - done);
        if (n < shortestStretch)
            break;
        runStretch (stretch, n);
        done += n;
    }
    for (; done < length; ++done)
        runSample (first, last);
    finishFeedback (first, last);
}

// Each step's lead, ahead of a stretch from the slice's first sample; true
// when every module may then start in it. A lead that reads what the
// stretch makes must wait for it: its module makes the first sample through
// one. So does a module that reads ahead: it would make the first sample in
// its read-ahead steps, with no lead.
bool Chain::leadStretch (int stretch) noexcept
{
    const StretchPlan::Stretch& s = plan.getStretch (stretch);
    bool led = true;
    for (int l = s.leadBegin; l < s.leadEnd; ++l)
    {
        const StretchPlan::Leader& leader = plan.getLeader (l);
        Module& module = *leader.module;
        if (module.sampleStep.lead != nullptr)
            led = leader.ahead && module.sampleStep.lead (module) && led;
    }
    return led;
}

// leadStretch for both chains. A module whose lead ran makes the first
// sample through its step's one as well, so the other chain's leads may
// run whether or not this chain's all could.
bool Chain::leadStretchInStep (Chain& other, int stretch) noexcept
{
    const bool led = leadStretch (stretch);
    return other.leadStretch (stretch) && led;
}

// One sample of the run, one pass over its modules. Each module's step is
// read as the sample comes: after its first sample a module may have
// picked a cheaper routine for the rest of the slice, having seen the
// slice's inputs.
void Chain::runSample (int first, int last) noexcept
{
    const OrderEntry* const end = orderEntries.data() + last + 1;
    for (const OrderEntry* entry = orderEntries.data() + first; entry != end; ++entry)
        entry->module->sampleStep.one (*entry->module);
}

// Each port's last value, for the next slice's feedback inputs.
void Chain::finishFeedback (int first, int last) noexcept
{
    ModuleOutputPorts::Port* const* const ports = slicePorts.data();
    for (int p = firstSlicePort[static_cast<std::size_t> (first)];
         p < firstSlicePort[static_cast<std::size_t> (last + 1)]; ++p)
        ModuleOutputPorts::finishFeedback (*ports[p]);
}

int Chain::readAheadSpan (int stretch, int maxSamples) const noexcept
{
    const StretchPlan::Stretch& s = plan.getStretch (stretch);
    int n = maxSamples;
    for (int r = s.readAheadBegin; r < s.readAheadEnd && n > 0; ++r)
        n = std::min (n, plan.getReadAheadModule (r).getReadAhead (n));
    return n;
}

void Chain::runStretch (int stretch, int numSamples) noexcept
{
    const StretchPlan::Stretch& s = plan.getStretch (stretch);
    for (int p = s.planBegin; p < s.planEnd; ++p)
    {
        const StretchPlan::Step& step = plan.getStep (p);
        Module& module = *step.module;
        switch (step.kind)
        {
            case StretchPlan::Kind::run:
                if (Module* const partner = inStepPartner (module, step.nextRun))
                {
                    module.sampleStep.inStep (module, *partner, numSamples);
                    ++p;
                }
                else
                {
                    module.sampleStep.many (module, numSamples);
                }
                break;
            case StretchPlan::Kind::readAhead: module.readAhead (numSamples); break;
            case StretchPlan::Kind::writeBehind: module.writeBehind (numSamples); break;
        }
    }
}

// The next run step's module when the two modules name the same in-step
// routine, else nullptr.
Module* Chain::inStepPartner (const Module& module, Module* next) noexcept
{
    const auto inStep = module.sampleStep.inStep;
    return next != nullptr && inStep != nullptr && next->sampleStep.inStep == inStep ? next : nullptr;
}

// No prepare reads what another voice chain's process writes, so both
// chains may be prepared before either runs. Whenever the two would not
// run the same steps (a chain off, or a module skipped) they run one after
// the other.
void Chain::renderSliceInStep (int length) noexcept
{
    Chain& other = *inStepChain;
    if (! active || ! other.active)
    {
        for (Chain* chain : { this, &other })
            if (chain->active)
                chain->renderSlice (length);
        return;
    }
    const bool allPrepared = prepareSliceFeedback();
    if (other.prepareSliceFeedback() && allPrepared)
    {
        processSliceInStep (other, length);
        return;
    }
    processSlice (length);
    other.processSlice (length);
}

// Both chains have every module prepared, so the loop runs are the plan's.
void Chain::processSliceInStep (Chain& other, int length) noexcept
{
    const auto processBoth = [&] (int k)
    {
        orderEntries[static_cast<std::size_t> (k)].module->process (length);
        other.orderEntries[static_cast<std::size_t> (k)].module->process (length);
    };
    int i = 0;
    for (const StretchPlan::LoopRun* run = plan.beginLoopRuns(); run != plan.endLoopRuns(); ++run)
    {
        for (; i < run->first; ++i)
            processBoth (i);
        runFeedbackInStep (other, *run, length);
        i = run->last + 1;
    }
    for (; i < orderSize; ++i)
        processBoth (i);
}

// What runFeedback does, for both chains: the stretches span what both
// lines can read ahead. A stretch from the first sample that spans the
// whole slice, as nearly every one does, needs none of the rest.
void Chain::runFeedbackInStep (Chain& other, const StretchPlan::LoopRun& run, int length) noexcept
{
    const int stretch = run.stretch;
    int done = 0;
    if (stretch >= 0)
    {
        const int n = readAheadSpanInStep (other, stretch, length);
        if (n >= shortestStretch && leadStretchInStep (other, stretch))
        {
            runStretchInStep (stretch, n);
            done = n;
        }
    }
    if (done < length)
        runRestInStep (other, run, done, length);
    finishFeedbackInStep (other, run.first, run.last);
}

// The samples after the first stretch, or all of them when the slice
// could not start in one.
void Chain::runRestInStep (Chain& other, const StretchPlan::LoopRun& run, int done, int length) noexcept
{
    const int first = run.first;
    const int last = run.last;
    const int stretch = run.stretch;
    if (done == 0)
    {
        runSample (first, last);
        other.runSample (first, last);
        done = 1;
    }
    while (stretch >= 0 && done < length)
    {
        const int n = readAheadSpanInStep (other, stretch, length - done);
        if (n < shortestStretch)
            break;
        runStretchInStep (stretch, n);
        done += n;
    }
    for (int k = done; k < length; ++k)
        runSample (first, last);
    for (; done < length; ++done)
        other.runSample (first, last);
}

// The least span of both chains' read-ahead modules. Each module tells at
// most what it is asked for, so asking it for what the modules before it
// left gives the same least span as each chain's own.
int Chain::readAheadSpanInStep (const Chain& other, int stretch, int maxSamples) const noexcept
{
    const StretchPlan::Stretch& s = plan.getStretch (stretch);
    int n = maxSamples;
    for (int r = s.readAheadBegin; r < s.readAheadEnd && n > 0; ++r)
        n = plan.getReadAheadModule (r).getReadAheadInStep (other.plan.getReadAheadModule (r), n);
    return n;
}

// finishFeedback for both chains in one pass: chains in step have the same
// number of ports at each place in their order.
void Chain::finishFeedbackInStep (Chain& other, int first, int last) noexcept
{
    ModuleOutputPorts::Port* const* const mine = slicePorts.data();
    ModuleOutputPorts::Port* const* const theirs = other.slicePorts.data();
    for (int p = firstSlicePort[static_cast<std::size_t> (first)];
         p < firstSlicePort[static_cast<std::size_t> (last + 1)]; ++p)
    {
        ModuleOutputPorts::finishFeedback (*mine[p]);
        ModuleOutputPorts::finishFeedback (*theirs[p]);
    }
}

// Each plan step for this chain, then for the other. Where both chains
// would run two steps side by side and name the same routine for two
// pairs, the four modules run in one sample loop.
void Chain::runStretchInStep (int stretch, int numSamples) noexcept
{
    const StretchPlan::Stretch& s = plan.getStretch (stretch);
    const StepInStep* const end = stepsInStep.data() + s.planEnd;
    for (const StepInStep* step = stepsInStep.data() + s.planBegin; step != end; ++step)
    {
        Module& mine = *step->mine;
        Module& theirs = *step->theirs;
        switch (step->kind)
        {
            case StretchPlan::Kind::run:
            {
                if (! bothPairUp (*step))
                {
                    mine.sampleStep.many (mine, numSamples);
                    theirs.sampleStep.many (theirs, numSamples);
                    break;
                }
                Module& myPartner = *step->myNext;
                Module& theirPartner = *step->theirNext;
                if (mine.sampleStep.pairsInStep != nullptr
                    && mine.sampleStep.pairsInStep == theirs.sampleStep.pairsInStep)
                {
                    mine.sampleStep.pairsInStep (mine, myPartner, theirs, theirPartner, numSamples);
                }
                else
                {
                    mine.sampleStep.inStep (mine, myPartner, numSamples);
                    theirs.sampleStep.inStep (theirs, theirPartner, numSamples);
                }
                ++step;
                break;
            }
            case StretchPlan::Kind::readAhead:
                mine.readAhead (numSamples);
                theirs.readAhead (numSamples);
                break;
            case StretchPlan::Kind::writeBehind:
                mine.writeBehind (numSamples);
                theirs.writeBehind (numSamples);
                break;
        }
    }
}

// Whether each chain's module has an in-step partner (inStepPartner) in
// the next run step; the cheap tests first, since most steps have none.
bool Chain::bothPairUp (const StepInStep& step) noexcept
{
    const auto myInStep = step.mine->sampleStep.inStep;
    const auto theirInStep = step.theirs->sampleStep.inStep;
    return myInStep != nullptr && theirInStep != nullptr && step.myNext != nullptr && step.theirNext != nullptr
           && step.myNext->sampleStep.inStep == myInStep && step.theirNext->sampleStep.inStep == theirInStep;
}
