#pragma once

#include "engine/EngineConstants.h"

#include <array>

class Chain;
class Module;

// The stretches of a chain's loop modules that can run several samples at a
// time, because every loop in them passes through a module that reads ahead.
// A stretch's plan runs each module over the whole stretch, every module
// after its sources inside the stretch; a read-ahead module has two steps,
// its output first and its read-ahead inputs last. Made when the chain is
// ordered, on the thread that orders it; read while rendering.
//
// A plan node is 2 × entry for a module's run or read-ahead step, 2 × entry
// + 1 for its write-behind step; an entry counts from the stretch's first
// module. Two run steps next to each other may run in step
// (Module::SampleStep).
class StretchPlan
{
public:
    enum class Kind : unsigned char
    {
        run,
        readAhead,
        writeBehind
    };
    struct Step
    {
        Kind kind;
        int entry; // within the stretch
        Module* module;
        // The next step's module when both steps run, else nullptr: the
        // two may run in step.
        Module* nextRun;
    };
    struct Stretch
    {
        int first;
        int last;
        int planBegin;
        int planEnd;
        // Where the entries of its read-ahead modules are listed.
        int readAheadBegin;
        int readAheadEnd;
        // Where its modules that may lead are listed.
        int leadBegin;
        int leadEnd;
    };
    // A module of a stretch whose steps may lead (Module::SampleStep), and
    // whether its lead may run before the stretch's first sample: it reads
    // no input that the stretch makes, and the module does not read ahead
    // (it makes the first sample in its read-ahead steps, with no lead).
    struct Leader
    {
        Module* module;
        bool ahead;
    };
    // A run of loop modules in the chain's order, between modules that are
    // on no loop, with its planned stretch or -1.
    struct LoopRun
    {
        int first;
        int last;
        int stretch;
    };

    // Plans every run of loop modules in the chain's order.
    void make (const Chain& chain) noexcept;

    // The planned stretch of exactly these ordered modules, or -1.
    int find (int first, int last) const noexcept;
    const Stretch& getStretch (int stretch) const noexcept { return stretches[static_cast<std::size_t> (stretch)]; }
    const Step& getStep (int step) const noexcept { return steps[static_cast<std::size_t> (step)]; }
    Module& getReadAheadModule (int r) const noexcept { return *readAheadModules[static_cast<std::size_t> (r)]; }
    const Leader& getLeader (int l) const noexcept { return leaders[static_cast<std::size_t> (l)]; }
    int getNumStretches() const noexcept { return numStretches; }
    int getNumSteps() const noexcept { return numSteps; }
    const LoopRun* beginLoopRuns() const noexcept { return loopRuns.data(); }
    const LoopRun* endLoopRuns() const noexcept { return loopRuns.data() + numLoopRuns; }
    bool operator== (const StretchPlan& other) const noexcept;

private:
    bool planStretch (const Chain& chain, int first, int last) noexcept;
    void listStretchModules (const Chain& chain, int first, int last) noexcept;
    int stretchSource (const Chain& chain, const Module& module, int input, int first, int last) const noexcept;
    int planNodeOf (const Chain& chain, int entry, int input, int first) const noexcept;
    void placePlanNode (const Chain& chain, int node, int first, int last) noexcept;
    void pairRunSteps (int planBegin) noexcept;

    std::array<Step, 2 * engine::maxModulesPerChain> steps {};
    std::array<Stretch, engine::maxModulesPerChain> stretches {};
    int numStretches = 0;
    int numSteps = 0;
    std::array<LoopRun, engine::maxModulesPerChain> loopRuns {};
    int numLoopRuns = 0;
    std::array<Module*, engine::maxModulesPerChain> readAheadModules {};
    int numReadAheadEntries = 0;
    std::array<Leader, engine::maxModulesPerChain> leaders {};
    int numLeaders = 0;
    // Per plan node while planning: the sources not yet placed, -1 once placed.
    std::array<int, 2 * engine::maxModulesPerChain> unplacedSources {};
    std::array<bool, engine::maxModulesPerChain> readsAhead {};
};
