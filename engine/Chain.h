#pragma once

#include "engine/EngineConstants.h"
#include "engine/HeldModules.h"
#include "engine/Module.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

class AudioEngineImpl;

// One processing chain: the global chain (-2), the output chain (-1) or a
// voice chain (0 and up). It owns up to 256 modules addressed by ids 0..255
// and keeps the order in which the active ones are processed.
//
// Everything is sized for 256 modules when the chain is made, so ordering
// and rendering never allocate. Used on the audio thread once processing is
// enabled; before that, on the thread that builds the patch.
class Chain
{
public:
    struct OrderEntry
    {
        int position = 0;
        bool prepared = false;
        Module* module = nullptr;
    };

    Chain (AudioEngineImpl* engine, int index);
    ~Chain();

    Chain (const Chain&) = delete;
    Chain& operator= (const Chain&) = delete;

    int getIndex() const noexcept { return index; }

    // Refuses (returns false, keeping the module's ownership with the
    // caller) when the id is outside 0..255, the slot is taken or the chain
    // is full.
    bool addModule (std::unique_ptr<Module>& module, int id);
    bool removeModule (int id);
    Module* getModule (int id) const noexcept;
    bool canAdd (int id) const noexcept;
    int getNumModules() const noexcept { return static_cast<int> (modules.size()); }
    Module* getModuleAt (int position) const noexcept;

    bool isActive() const noexcept { return active; }
    void setActive (bool on) noexcept;
    int getVoiceId() const noexcept { return voiceId; }
    void setVoiceId (int id) noexcept { voiceId = id; }

    void setNeedsOrder() noexcept
    {
        needsOrder = true;
        held.release();
    }
    // Every module runs again from the next slice (HeldModules): something
    // outside the slices changed a module's state.
    void releaseHeldModules() noexcept { held.release(); }
    bool getNeedsOrder() const noexcept { return needsOrder; }
    bool isOrdered() const noexcept { return ! needsOrder; }
    bool hasFeedbackLoop() const noexcept { return hasFeedback; }

    void addLink (int chainIndex) { links.push_back (chainIndex); }
    const std::vector<int>& getLinks() const noexcept { return links; }
    bool isLinkedTo (int chainIndex) const noexcept
    {
        return std::find (links.begin(), links.end(), chainIndex) != links.end();
    }

    int getOrderSize() const noexcept { return orderSize; }
    // Copies the order out: module-list position and feedback flag per entry.
    int copyOrder (int* positions, bool* feedbackFlags, int maxEntries) const noexcept;

    // True when the chain was ordered afresh.
    bool order() noexcept;
    // Prepares and processes every active module for one slice.
    void renderSlice (int length) noexcept;

    // Two linked chains with the same plan may render their slices in step:
    // every module, loop and stretch step of the one next to the same of the
    // other, so that the processor overlaps their loops' recursions (the
    // four filters of a stereo echo in one sample loop). Each chain's
    // arithmetic stays its own, in its own order, hence the same bits as
    // one chain after the other. The engine pairs chains when their order
    // changes; the pairing holds while this chain's plan does.
    bool canRunInStepWith (const Chain& other) const noexcept;
    void setInStepChain (Chain* other) noexcept { inStepChain = other; }
    Chain* getInStepChain() const noexcept { return inStepChain; }
    // Renders this chain and its in-step chain, either of which may be
    // inactive: the slice then goes one chain after the other.
    void renderSliceInStep (int length) noexcept;

    // reset on every module in module-list order; with held state too when
    // the chain is switched off.
    void resetModules (bool alsoHeld) noexcept;
    void deactivateModules() noexcept;
    void syncActivation() noexcept;
    void markInputsForResolve() noexcept;

private:
    struct Entry
    {
        std::unique_ptr<Module> module;
        int id = 0;
    };

    bool mirrorLinkedOrder() noexcept;
    void computeOrder() noexcept;
    void markUpstream (Module* module) noexcept;
    void clearVisitedMarks() noexcept;
    void listSlicePorts() noexcept;
    void resetSlicePorts() noexcept;
    void renderSlicePlain (int length) noexcept;
    void renderModule (Module& module, int length) noexcept;
    void prepareSliceFeedback() noexcept;
    void processSlice (int length) noexcept;
    void runFeedback (int first, int last, int length) noexcept;
    void startFeedback (int first, int last) noexcept;
    int findStretch (int first, int last) const noexcept;
    void finishFeedback (int first, int last, int done, int length) noexcept;
    bool allPrepared() const noexcept { return everyModulePrepared; }
    bool readsOnlyOwnVoice() const noexcept;
    bool samePlanAs (const Chain& other) const noexcept;
    void processSliceInStep (Chain& other, int length) noexcept;
    void runFeedbackInStep (Chain& other, int first, int last, int length) noexcept;
    void runStretchInStep (Chain& other, int stretch, int numSamples) noexcept;
    void planStretches() noexcept;
    bool planStretch (int first, int last) noexcept;
    int stretchSource (const Module& module, int input, int first, int last) const noexcept;
    int planNodeOf (int entry, int input, int first) const noexcept;
    void placePlanNode (int node, int first, int last) noexcept;
    int readAheadSpan (int stretch, int maxSamples) const noexcept;
    void runStretch (int stretch, int numSamples) noexcept;

    // Shorter stretches cost more in calls than they save.
    static constexpr int shortestStretch = 4;

    int index;
    AudioEngineImpl* engine;
    std::array<OrderEntry, engine::maxModulesPerChain> orderEntries {};
    int orderSize = 0;
    bool active = false;
    int voiceId = 0;
    bool needsOrder = false;
    std::array<Module*, engine::maxModulesPerChain> workingOrder {};
    // The feedback run being ticked: each module beside its sample routine.
    struct RunEntry
    {
        Module::SampleStep step;
        Module* module;
    };
    std::array<RunEntry, engine::maxModulesPerChain> runModules {};

    // A stretch of loop modules that can run several samples at a time,
    // because every loop in it passes through a module that reads ahead.
    // Its plan runs each module over the whole stretch, every module after
    // its sources inside the stretch; a read-ahead module has two steps,
    // its output first and its read-ahead inputs last. Made when the chain
    // is ordered. A plan node is 2 × entry for a module's run or read-ahead
    // step, 2 × entry + 1 for its write-behind step. Two run steps next to
    // each other may run in step (Module::SampleStep).
    enum class PlanKind : unsigned char
    {
        run,
        readAhead,
        writeBehind
    };
    struct PlanStep
    {
        PlanKind kind;
        int entry; // within the stretch
    };
    struct Stretch
    {
        int first;
        int last;
        int planBegin;
        int planEnd;
    };
    Module* inStepPartner (const RunEntry& entry, int nextStep, int planEnd) const noexcept;
    std::array<PlanStep, 2 * engine::maxModulesPerChain> planSteps {};
    std::array<Stretch, engine::maxModulesPerChain> stretches {};
    int numStretches = 0;
    int numPlanSteps = 0;
    // Per plan node while planning: the sources not yet placed, -1 once placed.
    std::array<int, 2 * engine::maxModulesPerChain> unplacedSources {};
    std::array<bool, engine::maxModulesPerChain> readsAhead {};
    std::array<int, engine::maxModulesPerChain> workingPositions {};
    std::vector<Entry> modules;
    // Every output port of the ordered modules, reset at the start of each
    // slice in one pass; room for all of the chain's ports is made as the
    // modules are added, so that ordering never allocates.
    std::vector<ModuleOutputPorts::Port*> slicePorts;
    // Where each ordered module's ports begin in slicePorts, and where the
    // last one's end.
    std::array<int, engine::maxModulesPerChain + 1> firstSlicePort {};
    std::vector<int> links;
    std::array<Module*, engine::maxModuleId + 1> moduleById {};
    bool hasFeedback = false;
    // Whether the last prepareSliceFeedback prepared every ordered module.
    bool everyModulePrepared = false;
    Chain* inStepChain = nullptr;
    HeldModules held;
};
