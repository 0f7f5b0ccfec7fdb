#pragma once

#include "engine/EngineConstants.h"
#include "engine/EngineMessage.h"
#include "engine/ModuleInputPorts.h"
#include "engine/ModuleOutputPorts.h"

class AudioEngineImpl;
class Chain;

// Base of every unit generator. A subclass constructor sets numInputs,
// numOutputs and the flags it needs (wantsBlockCalls, wantsSampleRate,
// isSink, holdsWhenConstant); bindPorts then registers its read pointers and
// write cursors.
//
// holdsWhenConstant promises that a slice which leaves every output
// constant (or silent) would be followed by the same outputs, flags and
// sample, for as long as the inputs stay as they are and no message or
// reset reaches the module: arithmetic on its inputs, a value set by
// message, a glide that has arrived. Its chain may then skip it.
//
// The engine points every read pointer and write cursor at the start of each
// slice and relies on these writing rules: for a silent output a routine
// writes nothing and moves the cursor one place (outputs.skip), for a
// constant output it writes one sample (outputs.write), otherwise it writes
// n samples and moves the cursor n places. tick writes exactly one sample on
// every output (0 for a silent one) and moves each read pointer by
// inputs.stride(i), so that feedback loops can run a sample at a time.
//
// Every virtual operation runs on the audio thread inside AudioEngine::process,
// or while the patch is built before processing is enabled. The operations
// marked noexcept run while rendering and must neither allocate nor lock;
// setSampleRate and configure may allocate (they run under the host's
// prepare call or while the patch is built).
class Module
{
public:
    using OutputPorts = ModuleOutputPorts;
    using InputPorts = ModuleInputPorts;

    Module() = default;
    virtual ~Module();

    Module (const Module&) = delete;
    Module& operator= (const Module&) = delete;

    virtual void bindPorts() = 0;
    virtual int beginBlock() noexcept;
    // The default does nothing and notes that it was called: the engine then
    // leaves the module out of the block ends that follow. An override must
    // not call it.
    virtual void endBlock() noexcept;
    // Reads the input flags, sets the output flags, picks the routines;
    // false skips the module for this slice.
    virtual bool prepare() noexcept = 0;
    // 1 <= numSamples <= 256.
    virtual void process (int numSamples) noexcept = 0;
    // Exactly one sample on every output; every read pointer moves by its stride.
    virtual void tick() noexcept;
    // What tick does, as a plain function that a feedback run calls without
    // a virtual dispatch. A module that picks its sample routine in prepare
    // names it here (useSampleStep); the default goes through tick. The
    // first sample of a slice may name another routine for the slice's
    // remaining samples.
    //
    // Beside the one-sample call, a step has the same routine repeated over
    // n samples with the call inlined, which a loop that runs in stretches
    // uses: the same arithmetic in the same order, hence the same bits.
    //
    // Two modules whose steps name the same in-step routine may also run
    // over n samples together, sample by sample: the first module's sample,
    // then the second's, each with the arithmetic of its own many, hence
    // the same bits. A chain does so for two steps next to each other in a
    // stretch's plan, so that the processor overlaps two recursions it
    // would otherwise run one after the other. The routine reads sample i
    // of an input only while making its own sample i, so the second module
    // may read the first one's output.
    //
    // Two such pairs, one in each of two chains running in step, may go
    // together the same way when their first modules name the same routine
    // for two pairs: per sample the first pair's two, then the second's.
    //
    // A loop that may run in stretches from the slice's first sample does
    // so without the first sample of its own. A step without a lead is the
    // same routine for every sample of the slice: its one never names
    // another step. A step whose first sample does more (a control update,
    // the choice of a cheaper routine) names a lead, which the chain calls
    // once before the slice's first sample in place of that extra work: it
    // reads only the inputs isLeadInput names, and leaves a step whose one
    // makes the first sample. True when that step's many and in-step
    // routines may also start at the first sample; false when the first
    // sample must go through one, after which the step is read again.
    struct SampleStep
    {
        void (*one) (Module&) noexcept;
        void (*many) (Module&, int) noexcept;
        void (*inStep) (Module& first, Module& second, int n) noexcept = nullptr;
        void (*pairsInStep) (Module& first, Module& second, Module& third, Module& fourth, int n) noexcept = nullptr;
        bool (*lead) (Module&) noexcept = nullptr;

        void operator() (Module& module) const noexcept { one (module); }
    };
    SampleStep getSampleStep() const noexcept { return sampleStep; }

    // A module whose output over the next samples depends only on what its
    // read-ahead inputs brought before them (a delay line reading far enough
    // behind its write position) cuts a feedback loop: the loop may then run
    // a stretch of samples at a time, each module over the whole stretch.
    // getReadAhead tells how many of the next samples (at most maxSamples)
    // it can output before those inputs are known, reading only its other
    // inputs; readAhead outputs n of them (n no more than it told), and
    // writeBehind then takes the same n samples of the read-ahead inputs.
    // Both together do what n ticks do, bit for bit, from any sample of the
    // slice, the first one included.
    virtual bool isReadAheadInput (int input) const noexcept;
    virtual int getReadAhead (int maxSamples) noexcept;
    // The least read-ahead of this module and `other`, its place in a chain
    // in step: getReadAhead of both, `other` asked for what this one told.
    // A module that knows `other` would tell the same may skip asking it.
    virtual int getReadAheadInStep (Module& other, int maxSamples) noexcept;
    virtual void readAhead (int numSamples) noexcept;
    virtual void writeBehind (int numSamples) noexcept;
    // A module that keeps running, its state moving on, may still keep its
    // outputs, like one that holds them while constant: keepsOutputs tells
    // whether the outputs this slice left come out the same in the next
    // slice, as long as no message or reset reaches it and the inputs that
    // outputsFollow names stay as they are. An oscillator whose wave is
    // unused keeps a silent output whatever its phase does.
    virtual bool keepsOutputs() const noexcept;
    // The same for one output, when the others change: a phasor's increment
    // stays while its rate does, though its phase moves on.
    virtual bool keepsOutput (int output) const noexcept;
    virtual bool outputsFollow (int input) const noexcept;
    // Outputs that are not flagged constant may still hold one value: a
    // module that wrote it over every output's whole buffer (all
    // maxSliceLength samples) tells so here, and may then be held like one
    // whose outputs are constant, since readers of a slice of any length
    // find their samples there.
    virtual bool filledOutputs() const noexcept;
    // A module whose slices change nothing, its samples written from
    // outside and its flags the same each time, may sit out as well; its
    // samples still change, so its readers do not take it as steady.
    virtual bool idles() const noexcept;
    // The inputs a step's lead reads (SampleStep); none unless a step leads.
    virtual bool isLeadInput (int input) const noexcept;
    // A chain with a loop prepares its modules again, rather than afresh,
    // while nothing their prepares decided from has changed since the last
    // slice: no message, reset, connection, new order or rate, and every
    // input's flags as they were. The output flags the last prepare set
    // then stand, the reads start where they started, and prepareAgain does
    // only the work every slice needs. A module that can (preparesAgain,
    // asked when the chain is ordered) sets its output flags from its input
    // flags and what only those events change; prepareAgain returns false
    // when that no longer holds, and the chain prepares every module afresh.
    // Such a module never moves the read pointer of a constant input (it
    // reads the one value where the pointer starts), so the chain points
    // only the other reads back to their start. A module whose
    // prepareAgain always holds may do some of its first sample's work there
    // (withFirstSampleWork), which a prepare afresh would do once more: the
    // chain calls those only when every other prepareAgain has held.
    enum class Again
    {
        never,
        idle,
        withSliceWork,
        withFirstSampleWork
    };
    virtual Again preparesAgain() const noexcept;
    virtual bool prepareAgain() noexcept;
    virtual void setSampleRate (float sampleRate);
    // Kinds the module does not know are ignored.
    virtual void handleMessage (const EngineMessage& message) noexcept = 0;
    virtual int configure (const void* record);
    virtual void* getMeterData() noexcept;
    virtual void reset() noexcept;
    virtual void resetHeld() noexcept;

    // Called once by the engine when the module is added. Throws
    // std::bad_alloc when a port buffer cannot be had, so that no port is
    // ever left without a buffer for the audio thread to write.
    void init (AudioEngineImpl* owner, Chain* chain, int chainIdx, int id);

    // Run by the module's chain while it is active, after the chain has
    // reset the ports of all its modules for the slice.
    // Only a module on a loop has inputs that read their source's last sample.
    bool resolveAndPrepare() noexcept
    {
        inputs.resolve (inFeedbackLoop, orderIndex, chainIndex);
        return prepare();
    }
    // The same in a chain without a loop, where no module is on one.
    bool resolveOffLoopAndPrepare() noexcept
    {
        inputs.resolveOffLoop (orderIndex, chainIndex);
        return prepare();
    }
    void skipSlice() noexcept;

    void deactivate() noexcept;
    void activateUpstream() noexcept;
    void syncActivation() noexcept;
    void markInputsForResolve() noexcept { inputs.markForResolve(); }
    void clearOutputs() noexcept { outputs.clear(); }

    float* getOutputBuffer (int i) noexcept { return outputs.getPort (i).buffer; }
    const float* getOutputBuffer (int i) const noexcept { return outputs.getPort (i).buffer; }

    int getNumInputs() const noexcept { return numInputs; }
    int getNumOutputs() const noexcept { return numOutputs; }
    int getModuleId() const noexcept { return moduleId; }
    int getChainIndex() const noexcept { return chainIndex; }
    int getOrderIndex() const noexcept { return orderIndex; }
    bool isActive() const noexcept { return active; }
    bool isInFeedbackLoop() const noexcept { return inFeedbackLoop; }
    // Whether any step this module may name has a lead (SampleStep); a
    // chain calls the leads of these modules only.
    bool stepsMayLead() const noexcept { return namesLeads; }
    bool isVoiceManaged() const noexcept { return voiceManaged; }
    bool isVoiceFinished() const noexcept { return voiceFinished; }
    bool getWantsBlockCalls() const noexcept { return wantsBlockCalls; }
    bool endsBlocks() const noexcept { return blockEndNeeded; }
    bool getWantsSampleRate() const noexcept { return wantsSampleRate; }
    bool getIsSink() const noexcept { return isSink; }
    bool getHoldsWhenConstant() const noexcept { return holdsWhenConstant; }
    Chain* getOwnChain() const noexcept { return ownChain; }

    const OutputPorts& getOutputPorts() const noexcept { return outputs; }
    const InputPorts& getInputPorts() const noexcept { return inputs; }
    OutputPorts& getOutputPorts() noexcept { return outputs; }
    InputPorts& getInputPorts() noexcept { return inputs; }

protected:
    int chainIndex = 0;
    int moduleId = 0;
    int numInputs = 0;
    int numOutputs = 0;
    bool wantsBlockCalls = false;
    bool wantsSampleRate = false;
    AudioEngineImpl* engine = nullptr;
    OutputPorts outputs;
    InputPorts inputs;
    bool active = false;
    bool isSink = false;
    // Set when built by a module that may name a step with a lead.
    bool namesLeads = false;
    bool holdsWhenConstant = false;
    bool wasActive = false;
    bool voiceManaged = false;
    bool voiceFinished = false;
    bool inFeedbackLoop = false;
    int orderIndex = 0;
    bool visited = false;
    Chain* ownChain = nullptr;
    Chain* outputChain = nullptr;
    Chain* globalChain = nullptr;

    // The member routine step of M as a sample step, its call inlined.
    template <class M, void (M::*step)() noexcept>
    static constexpr SampleStep stepFor() noexcept
    {
        return { &callStep<M, step>, &callSteps<M, step> };
    }
    // The same, with a routine of M's own for n samples at a time.
    template <class M, void (M::*step)() noexcept, void (M::*steps) (int) noexcept>
    static constexpr SampleStep stepFor() noexcept
    {
        return { &callStep<M, step>, &callMany<M, steps> };
    }
    // The same again, able to run in step with a module whose step names
    // the same in-step routine.
    template <class M, void (M::*step)() noexcept, void (M::*steps) (int) noexcept,
              void (*inStep) (Module&, Module&, int) noexcept>
    static constexpr SampleStep stepFor() noexcept
    {
        return { &callStep<M, step>, &callMany<M, steps>, inStep };
    }
    // And with a routine for two such pairs.
    template <class M, void (M::*step)() noexcept, void (M::*steps) (int) noexcept,
              void (*inStep) (Module&, Module&, int) noexcept,
              void (*pairsInStep) (Module&, Module&, Module&, Module&, int) noexcept>
    static constexpr SampleStep stepFor() noexcept
    {
        return { &callStep<M, step>, &callMany<M, steps>, inStep, pairsInStep };
    }
    // A member routine step of M with the member routine lead as its lead.
    template <class M, void (M::*step)() noexcept, bool (M::*lead)() noexcept>
    static constexpr SampleStep leadingStepFor() noexcept
    {
        return { &callStep<M, step>, &callSteps<M, step>, nullptr, nullptr, &callLead<M, lead> };
    }
    void useSampleStep (SampleStep step) noexcept { sampleStep = step; }

private:
    friend class Chain;

    bool blockEndNeeded = true;

    template <class M, void (M::*step)() noexcept>
    static void callStep (Module& module) noexcept
    {
        (static_cast<M&> (module).*step)();
    }
    template <class M, void (M::*step)() noexcept>
    static void callSteps (Module& module, int n) noexcept
    {
        M& typed = static_cast<M&> (module);
        for (int i = 0; i < n; ++i)
            (typed.*step)();
    }
    template <class M, void (M::*steps) (int) noexcept>
    static void callMany (Module& module, int n) noexcept
    {
        (static_cast<M&> (module).*steps) (n);
    }
    template <class M, bool (M::*lead)() noexcept>
    static bool callLead (Module& module) noexcept
    {
        return (static_cast<M&> (module).*lead)();
    }
    static void callTick (Module& module) noexcept { module.tick(); }
    static void callTicks (Module& module, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            module.tick();
    }

    SampleStep sampleStep = { &callTick, &callTicks };
};
