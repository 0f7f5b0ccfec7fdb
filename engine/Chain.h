#pragma once

#include "engine/EngineConstants.h"
#include "engine/HeldModules.h"
#include "engine/Module.h"
#include "engine/StretchPlan.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
    // Inline: the host bindings and the patch look modules up every slice.
    Module* getModule (int id) const noexcept
    {
        if (id < 0 || id > engine::maxModuleId)
            return nullptr;
        return moduleById[static_cast<std::size_t> (id)];
    }
    bool canAdd (int id) const noexcept;
    int getNumModules() const noexcept { return static_cast<int> (modules.size()); }
    Module* getModuleAt (int position) const noexcept;

    bool isActive() const noexcept { return active; }
    void setActive (bool on) noexcept;
    int getVoiceId() const noexcept { return voiceId; }
    void setVoiceId (int id) noexcept { voiceId = id; }

    void setNeedsOrder() noexcept;
    // Every module runs again from the next slice (HeldModules), and is
    // prepared afresh: something outside the slices changed a module's state.
    void releaseHeldModules() noexcept { release(); }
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
    Module* getOrderedModule (int k) const noexcept { return orderEntries[static_cast<std::size_t> (k)].module; }
    // Copies the order out: module-list position and feedback flag per entry.
    int copyOrder (int* positions, bool* feedbackFlags, int maxEntries) const noexcept;

    // True when the chain was ordered afresh. Runs before every slice; the
    // test stays inline, since the chain nearly always keeps its order.
    bool order() noexcept { return needsOrder && orderAfresh(); }
    // Prepares and processes every active module for one slice. The choice
    // stays inline: the engine's two plain chains then pay one call each.
    void renderSlice (int length) noexcept
    {
        if (hasFeedback)
            renderSliceLooped (length);
        else
            renderSlicePlain (length);
    }

    // Two linked chains with the same plan may render their slices in step:
    // every module, loop and stretch step of the one next to the same of the
    // other, so that the processor overlaps their loops' recursions (the
    // four filters of a stereo echo in one sample loop). Each chain's
    // arithmetic stays its own, in its own order, hence the same bits as
    // one chain after the other. The engine pairs chains when their order
    // changes; the pairing holds while this chain's plan does.
    bool canRunInStepWith (const Chain& other) const noexcept;
    void setInStepChain (Chain* other) noexcept;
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

    bool orderAfresh() noexcept;
    bool mirrorLinkedOrder() noexcept;
    void computeOrder() noexcept;
    void markUpstream (Module* module) noexcept;
    void clearVisitedMarks() noexcept;
    void listSlicePorts() noexcept;
    void resetSlicePorts() noexcept;
    void renderSliceLooped (int length) noexcept;
    void renderSlicePlain (int length) noexcept;
    void renderSliceAfresh (int length) noexcept;
    void processSliceKept (int length) noexcept;
    // False when the module's prepare skipped it.
    bool renderModule (Module& module, int length) noexcept;
    void keepPlainPrepared (bool allPrepared) noexcept;
    void keepReads (const ModuleInputPorts& inputs) noexcept;
    // Inline, with prepareSliceAgain, where a slice prepares: a chain in
    // step prepares again nearly every slice, and two stack frames per chain
    // cost more than the work they would frame.
    [[gnu::always_inline]] inline bool prepareSliceFeedback() noexcept;
    // Out of line, so that a slice prepared again needs no stack frame for it.
    [[gnu::noinline]] bool prepareSliceAfresh() noexcept;
    [[gnu::always_inline]] inline bool prepareSliceAgain() noexcept;
    void listPreparedAgain() noexcept;
    void keepPrepared (bool allPrepared) noexcept;
    // Inline, so that the usual case, no source chain having prepared
    // afresh or released since the last look, costs a few loads.
    bool sameOutsideFlags() noexcept
    {
        for (int s = 0; s < numSourceEpochs; ++s)
            if (*sourceEpochs[static_cast<std::size_t> (s)].epoch != sourceEpochs[static_cast<std::size_t> (s)].seen)
                return compareOutsideFlags();
        return numSourceEpochs >= 0 || compareOutsideFlags();
    }
    [[gnu::noinline]] bool compareOutsideFlags() noexcept;
    void keepSourceEpoch (int sourceChain) noexcept;
    void release() noexcept
    {
        held.release();
        preparedKept = false;
        ++flagsEpoch;
    }
    void processSlice (int length) noexcept;
    void runFeedback (int first, int last, int length) noexcept;
    bool leadStretch (int stretch) noexcept;
    bool leadStretchInStep (Chain& other, int stretch) noexcept;
    void runSample (int first, int last) noexcept;
    void finishFeedback (int first, int last) noexcept;
    bool readsOnlyOwnVoice() const noexcept;
    bool samePlanAs (const Chain& other) const noexcept;
    void processSliceInStep (Chain& other, int length) noexcept;
    // Inline in processSliceInStep, whose chains nearly always have one loop
    // run: the slice then sets up one stack frame for both.
    [[gnu::always_inline]] inline void runFeedbackInStep (Chain& other, const StretchPlan::LoopRun& run,
                                                          int length) noexcept;
    // Out of line, so that a slice that runs in one stretch saves no
    // registers for it.
    [[gnu::noinline]] void runRestInStep (Chain& other, const StretchPlan::LoopRun& run, int done, int length) noexcept;
    void runStretchInStep (int stretch, int numSamples) noexcept;
    int readAheadSpan (int stretch, int maxSamples) const noexcept;
    int readAheadSpanInStep (const Chain& other, int stretch, int maxSamples) const noexcept;
    void finishFeedbackInStep (Chain& other, int first, int last) noexcept;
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
    static Module* inStepPartner (const Module& module, Module* next) noexcept;
    // Each plan step with this chain's modules and the in-step chain's side
    // by side, listed when the two are paired, so that a stretch in step
    // walks one list.
    struct StepInStep
    {
        StretchPlan::Kind kind;
        Module* mine;
        Module* myNext;
        Module* theirs;
        Module* theirNext;
    };
    std::array<StepInStep, 2 * engine::maxModulesPerChain> stepsInStep {};
    static bool bothPairUp (const StepInStep& step) noexcept;
    // Made when the chain is ordered.
    StretchPlan plan;
    std::array<int, engine::maxModulesPerChain> workingPositions {};
    std::vector<Entry> modules;
    // Every output port of the ordered modules, reset at the start of each
    // slice in one pass; room for all of the chain's ports is made as the
    // modules are added, so that ordering never allocates.
    std::vector<ModuleOutputPorts::Port*> slicePorts;
    // The ports of the ordered modules off every loop. A slice that runs
    // all of its loops leaves their cursors at the start as it finishes
    // them, so a chain that prepares again after one resets only these.
    std::vector<ModuleOutputPorts::Port*> offLoopSlicePorts;
    // Where each ordered module's ports begin in slicePorts, and where the
    // last one's end.
    std::array<int, engine::maxModulesPerChain + 1> firstSlicePort {};
    std::vector<int> links;
    std::array<Module*, engine::maxModuleId + 1> moduleById {};
    bool hasFeedback = false;
    Chain* inStepChain = nullptr;
    HeldModules held;

    // What keeps the last slice's prepares (Module::prepareAgain): whether
    // every ordered module can, on a chain with a loop, and those with work
    // to do each slice; the flags each input from another chain saw when
    // the prepares were kept, the start then of every read that moves, and
    // what the chain's prepare returned. Room for every input is made as
    // modules are added.
    struct OutsideFlags
    {
        const ModuleOutputPorts::Flags* flags;
        std::uint32_t word;
    };
    struct KeptRead
    {
        const float** readPointer;
        const float* start;
    };
    bool mayPrepareAgain = false;
    std::array<Module*, engine::maxModulesPerChain> sliceWork {};
    int numSliceWork = 0;
    bool preparedKept = false;
    bool keptAllPrepared = false;
    std::vector<OutsideFlags> outsideFlags;
    // A port's flags change only when its chain prepares afresh or is
    // released, each of which moves the chain's epoch on. So while every
    // chain that outsideFlags reads from shows the epoch seen when its
    // flags last matched, they match still. Readers of more chains than
    // there is room for here (numSourceEpochs -1) compare every word.
    std::uint64_t flagsEpoch = 0;
    struct SourceEpoch
    {
        const std::uint64_t* epoch;
        std::uint64_t seen;
    };
    static constexpr int maxSourceEpochs = 4;
    std::array<SourceEpoch, maxSourceEpochs> sourceEpochs {};
    int numSourceEpochs = 0;
    std::vector<KeptRead> keptReads;
    std::vector<ModuleInputPorts::FeedbackBinding> keptFeedbackReads;
    // Without a loop: the modules a slice runs, and where their cursors start.
    struct KeptCursor
    {
        float** cursor;
        float* buffer;
    };
    std::array<Module*, engine::maxModulesPerChain> keptRun {};
    int numKeptRun = 0;
    std::vector<KeptCursor> keptCursors;
};
