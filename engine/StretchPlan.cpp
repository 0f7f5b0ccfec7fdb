/*
 * Splits a chain's module order into runs of neighbouring feedback modules and seeks for each run
 * an order of steps in which sources come before their readers. A module with read-ahead inputs
 * becomes two plan nodes, an early read-ahead step and a later write-behind step, which cuts the
 * loops through it. make drives this: planStretch sets readsAhead and appends steps, then
 * listStretchModules and pairRunSteps work from those results. Steps, read-ahead modules and
 * leaders lie in flat arrays that each stretch addresses by index ranges.
 */
#include "engine/StretchPlan.h"

#include "engine/Chain.h"
#include "engine/Module.h"

#include <algorithm>

void StretchPlan::make (const Chain& chain) noexcept
{
    numStretches = 0;
    numSteps = 0;
    numReadAheadEntries = 0;
    numLeaders = 0;
    numLoopRuns = 0;
    const int orderSize = chain.getOrderSize();
    int first = 0;
    while (first < orderSize)
    {
        if (! chain.getOrderedModule (first)->isInFeedbackLoop())
        {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < orderSize && chain.getOrderedModule (last + 1)->isInFeedbackLoop())
            ++last;
        const int planBegin = numSteps;
        int stretch = -1;
        // planStretch may append steps before it fails; the else branch drops them by setting
        // numSteps back.
        if (planStretch (chain, first, last))
        {
            const int readAheadBegin = numReadAheadEntries;
            const int leadBegin = numLeaders;
            listStretchModules (chain, first, last);
            pairRunSteps (planBegin);
            stretch = numStretches++;
            // first and last are both inclusive positions in the chain's order, while the three
            // index pairs that follow exclude their end.
            stretches[static_cast<std::size_t> (stretch)] = { first,     last,           planBegin,
                                                              numSteps,  readAheadBegin, numReadAheadEntries,
                                                              leadBegin, numLeaders };
        }
        else
            numSteps = planBegin;
        // Every run is recorded, and one that could not be ordered keeps stretch -1.
        loopRuns[static_cast<std::size_t> (numLoopRuns++)] = { first, last, stretch };
        first = last + 1;
    }
}

// Both ends must match. Stretches do not overlap, so at most one starts at first, and if it ends
// elsewhere the result is -1.
int StretchPlan::find (int first, int last) const noexcept
{
    int stretch = 0;
    while (stretch < numStretches && stretches[static_cast<std::size_t> (stretch)].first != first)
        ++stretch;
    return stretch < numStretches && stretches[static_cast<std::size_t> (stretch)].last == last ? stretch : -1;
}

// Compares positions and kinds, not module pointers, so the plans of two chains built from
// different module objects can be equal.
bool StretchPlan::operator== (const StretchPlan& other) const noexcept
{
    if (numStretches != other.numStretches || numSteps != other.numSteps)
        return false;
    for (int s = 0; s < numStretches; ++s)
    {
        const Stretch& mine = stretches[static_cast<std::size_t> (s)];
        const Stretch& theirs = other.stretches[static_cast<std::size_t> (s)];
        if (mine.first != theirs.first || mine.last != theirs.last || mine.planBegin != theirs.planBegin
            || mine.planEnd != theirs.planEnd || mine.readAheadBegin != theirs.readAheadBegin
            || mine.readAheadEnd != theirs.readAheadEnd)
            return false;
    }
    for (int p = 0; p < numSteps; ++p)
    {
        const Step& mine = steps[static_cast<std::size_t> (p)];
        const Step& theirs = other.steps[static_cast<std::size_t> (p)];
        if (mine.kind != theirs.kind || mine.entry != theirs.entry)
            return false;
    }
    return true;
}

// The read-ahead modules' entries, and the modules that may lead at all:
// most steps never do, and a stretch's leads are asked for every slice.
void StretchPlan::listStretchModules (const Chain& chain, int first, int last) noexcept
{
    for (int k = first; k <= last; ++k)
    {
        // readsAhead is indexed from the start of the stretch and overwritten by the next
        // planStretch call, so its result has to be copied out before the next run is planned.
        if (readsAhead[static_cast<std::size_t> (k - first)])
            readAheadModules[static_cast<std::size_t> (numReadAheadEntries++)] = chain.getOrderedModule (k);
        const Module& module = *chain.getOrderedModule (k);
        // Stays true only for a module that does not read ahead and has no lead input fed from
        // inside the stretch.
        bool ahead = ! readsAhead[static_cast<std::size_t> (k - first)];
        for (int i = 0; i < module.getNumInputs(); ++i)
            ahead = ahead && ! (module.isLeadInput (i) && stretchSource (chain, module, i, first, last) >= 0);
        if (module.stepsMayLead())
            leaders[static_cast<std::size_t> (numLeaders++)] = { chain.getOrderedModule (k), ahead };
    }
}

// The stretch entry that feeds the module's input, or -1 when the input
// comes from outside the stretch.
int StretchPlan::stretchSource (const Chain& chain, const Module& module, int input, int first, int last) const noexcept
{
    const ModuleInputPorts::Source source = module.getInputPorts().getSource (input);
    if (source.chain != chain.getIndex())
        return -1;
    const Module* const upstream = chain.getModule (source.module);
    if (upstream == nullptr || ! upstream->isActive())
        return -1;
    const int k = upstream->getOrderIndex();
    // An index in range is not enough: the order must hold this very module at that place.
    if (k < first || k > last || chain.getOrderedModule (k) != upstream)
        return -1;
    return k - first;
}

// Entry e owns nodes 2e and 2e + 1. If entry 3 reads ahead, its read-ahead inputs wait at node 7
// and its others at node 6; if it does not, all its inputs wait at node 6.
int StretchPlan::planNodeOf (const Chain& chain, int entry, int input, int first) const noexcept
{
    const Module& module = *chain.getOrderedModule (first + entry);
    return readsAhead[static_cast<std::size_t> (entry)] && module.isReadAheadInput (input) ? 2 * entry + 1 : 2 * entry;
}

// Places plan node `node` and counts it off the nodes that wait for it.
void StretchPlan::placePlanNode (const Chain& chain, int node, int first, int last) noexcept
{
    const int entry = node / 2;
    // A count of 0 means ready and -1 means placed or not in use, so a placed node is not picked
    // again.
    unplacedSources[static_cast<std::size_t> (node)] = -1;
    if (node % 2 == 1)
    {
        steps[static_cast<std::size_t> (numSteps++)] = { Kind::writeBehind, entry,
                                                         chain.getOrderedModule (first + entry), nullptr };
        return;
    }
    steps[static_cast<std::size_t> (numSteps++)] = { readsAhead[static_cast<std::size_t> (entry)] ? Kind::readAhead
                                                                                                  : Kind::run,
                                                     entry, chain.getOrderedModule (first + entry), nullptr };
    // The write-behind node holds one count for its own read-ahead step, which is now placed.
    if (readsAhead[static_cast<std::size_t> (entry)])
        --unplacedSources[static_cast<std::size_t> (node + 1)];
    // Only the first node of an entry gets this far, so readers wait for a module's read-ahead or
    // run step and not for its write-behind step.
    for (int e = 0; e <= last - first; ++e)
    {
        const Module& module = *chain.getOrderedModule (first + e);
        // Counts off once per input, just as planStretch counted up: a module that reads this
        // entry through two inputs loses 2.
        for (int i = 0; i < module.getNumInputs(); ++i)
            if (stretchSource (chain, module, i, first, last) == entry)
                --unplacedSources[static_cast<std::size_t> (planNodeOf (chain, e, i, first))];
    }
}

// Two run steps next to each other have nothing to run between them, and
// every source of the later one is placed before it.
void StretchPlan::pairRunSteps (int planBegin) noexcept
{
    for (int p = planBegin; p + 1 < numSteps; ++p)
    {
        Step& step = steps[static_cast<std::size_t> (p)];
        const Step& next = steps[static_cast<std::size_t> (p + 1)];
        // Pairs can overlap: of three run steps A, B, C, A points to B and B points to C.
        if (step.kind == Kind::run && next.kind == Kind::run)
            step.nextRun = next.module;
    }
}

// Orders the stretch's steps so that each comes after its sources; false
// when some loop in it has no module that reads ahead (or a read-ahead
// module's other inputs come from inside the stretch, which it reads
// before the stretch runs).
bool StretchPlan::planStretch (const Chain& chain, int first, int last) noexcept
{
    const int size = last - first + 1;
    bool anyReadsAhead = false;
    for (int e = 0; e < size; ++e)
    {
        const Module& module = *chain.getOrderedModule (first + e);
        bool cuts = false;
        for (int i = 0; i < module.getNumInputs(); ++i)
            cuts = cuts || module.isReadAheadInput (i);
        readsAhead[static_cast<std::size_t> (e)] = cuts;
        anyReadsAhead = anyReadsAhead || cuts;
        unplacedSources[static_cast<std::size_t> (2 * e)] = 0;
        // Starts at 1 to wait for the module's own read-ahead step, or at -1 when the module has
        // no second node.
        unplacedSources[static_cast<std::size_t> (2 * e + 1)] = cuts ? 1 : -1;
    }
    if (! anyReadsAhead)
        return false;
    for (int e = 0; e < size; ++e)
    {
        const Module& module = *chain.getOrderedModule (first + e);
        for (int i = 0; i < module.getNumInputs(); ++i)
        {
            if (stretchSource (chain, module, i, first, last) < 0)
                continue;
            if (readsAhead[static_cast<std::size_t> (e)] && ! module.isReadAheadInput (i))
                return false;
            ++unplacedSources[static_cast<std::size_t> (planNodeOf (chain, e, i, first))];
        }
    }
    // Places the lowest ready node until none is left. Say entry 0 reads ahead from entry 1, which
    // reads entry 0: the counts start as 0, 2, 1, -1. Placing node 0 brings node 1 to 1 and node 2
    // to 0; placing node 2 then frees node 1. The steps are read-ahead 0, run 1, write-behind 0.
    for (;;)
    {
        int ready = 0;
        while (ready < 2 * size && unplacedSources[static_cast<std::size_t> (ready)] != 0)
            ++ready;
        if (ready == 2 * size)
            break;
        placePlanNode (chain, ready, first, last);
    }
    // A count still above 0 belongs to a node in a loop that nothing cuts, or to one that waits
    // behind such a loop.
    return std::all_of (unplacedSources.begin(), unplacedSources.begin() + 2 * size, [] (int n) { return n == -1; });
}
