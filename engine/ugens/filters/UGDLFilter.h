#pragma once

#include "engine/Module.h"
#include "engine/PitchToFrequency.h"
#include "engine/ugens/shared/PreparedFlags.h"

#include <limits>

#include <xmmintrin.h>

// Resonant four-pole filter: two cascaded state-variable sections tuned from
// DLFilterTables. Inputs: 0 signal, 1 cutoff in pitch units, 2 resonance.
// Mode 0 low-pass, 1 high-pass, 2 band-pass (FilterMode messages).
//
// Coefficients follow the cutoff per sample when a control is audio-rate
// (through a slew limiter), and otherwise on the samples of a control
// schedule, one update every control interval. The schedule runs on across
// slices, so updates fall on the same samples however the host cuts its
// blocks. Inside a feedback loop the smoothed cutoff slews one step per
// update; the first target after construction or reset is taken at once, so
// a fresh filter starts at its cutoff instead of gliding in from 0.
class UGDLFilter : public Module
{
public:
    static constexpr int typeId = 24;

    UGDLFilter();

    void bindPorts() override;
    int beginBlock() noexcept override;
    bool prepare() noexcept override;
    // Off a loop a filter goes silent after a silent stretch of its input,
    // however its inputs' flags stay.
    Again preparesAgain() const noexcept override { return inFeedbackLoop ? Again::withFirstSampleWork : Again::never; }
    bool prepareAgain() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
    void reset() noexcept override;
    // The first sample's control update may run ahead of the sample.
    bool isLeadInput (int input) const noexcept override { return input != 0; }

private:
    using Routine = void (UGDLFilter::*) (int) noexcept;

    // Which output of each section is tapped: the first feeds the second,
    // the second is the module's output. The routines are made once per
    // tap, so the sample loop names its state directly.
    enum Tap
    {
        lowTap,
        highTap,
        bandTap,
        numTaps
    };

    struct Routines
    {
        Routine audioRate, constant, control;
        SampleStep tickAudioRate, tickControl;
        // The first sample of a slice with constant controls, the later
        // ones while the glide moves, and once it has settled.
        SampleStep tickConstantControl, tickConstantControlMoving, tickSettled;
        // The first sample after a lead that left the glide moving.
        SampleStep tickAfterMovingLead;
    };
    template <Tap tap>
    static constexpr Routines routinesFor() noexcept;
    static const Routines routinesByTap[numTaps];

    // Strides and routines for the slice's input flags.
    void decide() noexcept;
    void beginSlice() noexcept;
    bool stateMayBeBroken() const noexcept;
    void updateCoefficients (float pitch, float resonance) noexcept;
    [[gnu::noinline]] void glideControls() noexcept;
    void computeCoefficients (float hz, float resonance) noexcept;
    void applyCoefficients (float cutoff, float resonance) noexcept;
    void slewTowards (float target) noexcept;
    float glidedCutoff (float target) const noexcept;
    bool controlsSettled() const noexcept;
    bool settledAt (float cutoff, float resonance) const noexcept;
    void jumpTo (float target) noexcept;
    // The signal's and the state's values while a run of samples is filtered.
    struct SampleRun
    {
        const float* in;
        int stride;
        float* o;
        float cf1, cd1, cf2, cd2, g;
        float sx1, su1, sl1, sb1, sl2, sb2;
    };
    SampleRun beginRun() const noexcept;
    void endRun (const SampleRun& run) noexcept;
    template <Tap tap>
    static void filterOne (SampleRun& run) noexcept;
    template <Tap tap>
    void filterSamples (int numSamples) noexcept;
    template <Tap firstTap, Tap secondTap>
    static void filterSamplesInStep (UGDLFilter& first, UGDLFilter& second, int numSamples) noexcept;
    static void settledInStep (Module& first, Module& second, int numSamples) noexcept;
    using InStepRoutine = void (*) (UGDLFilter&, UGDLFilter&, int) noexcept;
    static const InStepRoutine inStepByTaps[numTaps][numTaps];
    struct LanePair;
    // Where a pair in step reads its signal and writes its output.
    struct Cursor
    {
        const float* in;
        int stride;
        float* o;
    };
    Cursor cursor() const noexcept { return { signalIn, signalStride, out }; }
    void moveTo (const Cursor& cursor) noexcept;
    static __m128 loadLanes (Cursor& left, Cursor& right) noexcept;
    static void storeLanes (__m128 y, Cursor& left, Cursor& right) noexcept;
    template <Tap firstTap, Tap secondTap>
    static void filterPairsInStep (UGDLFilter& first, UGDLFilter& second, UGDLFilter& third, UGDLFilter& fourth,
                                   int numSamples) noexcept;
    static void settledPairsInStep (Module& first, Module& second, Module& third, Module& fourth,
                                    int numSamples) noexcept;
    using PairsInStepRoutine = void (*) (UGDLFilter&, UGDLFilter&, UGDLFilter&, UGDLFilter&, int) noexcept;
    static const PairsInStepRoutine pairsInStepByTaps[numTaps][numTaps];
    template <Tap tap>
    void filterSample() noexcept;
    void advanceControls (int samples) noexcept;
    bool controlUpdateDue() noexcept;
    int advanceSchedule (int samples) noexcept;
    void oweSettledSlice() noexcept;
    void countOwedSchedule() noexcept;

    void processSilent (int numSamples) noexcept;
    template <Tap tap>
    void processAudioRate (int numSamples) noexcept;
    template <Tap tap>
    void processConstant (int numSamples) noexcept;
    template <Tap tap>
    void processControl (int numSamples) noexcept;

    template <Tap tap>
    void tickAudioRate() noexcept;
    template <Tap tap, bool controlsMove>
    void tickControl() noexcept;
    template <Tap tap>
    void tickConstantControl() noexcept;
    template <Tap tap>
    void tickSettled() noexcept;
    bool firstControlUpdate() noexcept;
    void countSettledSlice() noexcept;
    template <Tap tap>
    bool leadConstantControl() noexcept;
    template <Tap tap>
    void tickAfterMovingLead() noexcept;

    const float* signalIn = nullptr;
    const float* cutoffIn = nullptr;
    const float* resonanceIn = nullptr;
    float* out = nullptr;
    int signalStride = 0;
    int cutoffStride = 0;
    int resonanceStride = 0;

    // The coefficients and the state side by side, in groups of four: two
    // filters in step load and store them a group at a time.
    struct Values
    {
        float f1 = 0.0f, d1 = 0.0f, f2 = 0.0f, d2 = 0.0f;
        float x1 = 0.0f, u1 = 0.0f, l1 = 0.0f, b1 = 0.0f;
        float l2 = 0.0f, b2 = 0.0f, gain = 0.0f;
        float padding = 0.0f;
    };
    Values values;
    // Both filters' values as a pair in step takes them, one lane each,
    // kept by the first filter between calls. A filter's lanesKeeper names
    // the filter whose lanes hold its values; anything else that writes
    // them clears it, so the lanes are taken afresh. The pair writes its
    // state back to both filters' values after every run.
    struct Lanes
    {
        __m128 cf1, cd1, cf2, cd2, g;
        struct State
        {
            __m128 x1, u1, l1, b1, l2, b2;
        } state;
        const UGDLFilter* partner = nullptr;
    };
    Lanes keptLanes;
    const UGDLFilter* lanesKeeper = nullptr;
    Tap tap = lowTap;
    float smoothedCutoff = 0.0f;
    float slew = 0.0085f;
    PitchToFrequencyFunction pitchToHz = pitchToFrequency;
    float lastCutoff = 0.0f;
    float lastResonance = 0.0f;
    int mode = 0;
    bool stateCheckPending = true;
    // The pitch and resonance the coefficients were last asked for: the same
    // request again would change nothing, so it skips the pitch conversion.
    float requestedPitch = std::numeric_limits<float>::quiet_NaN();
    float requestedResonance = std::numeric_limits<float>::quiet_NaN();
    PitchToFrequencyFunction requestedWith = nullptr;
    float requestedAtRate = 0.0f;
    Routine routine = &UGDLFilter::processSilent;
    Routine chosenRoutine = &UGDLFilter::processSilent;
    const SampleStep* firstStep = &routinesByTap[lowTap].tickControl;
    // Constant controls from another chain: nothing this chain's slice runs
    // changes them, so their values are known when it prepares.
    bool controlsKnownAtPrepare = false;
    PreparedFlags decision;
    // Whether the last constant-control update found the glide and the
    // coefficients still at these controls (controlsSettled), nothing
    // having moved them since.
    bool settled = false;
    float settledCutoff = 0.0f;
    float settledResonance = 0.0f;
    int controlCountdown = 0;
    // Samples of settled slices not yet counted into controlCountdown; every
    // routine that reads the schedule runs after they are.
    int scheduleOwed = 0;
    static constexpr int maxScheduleOwed = 1 << 24;
    int controlInterval = 0;
    int silentInputSamples = 0;
    bool jumpPending = true;
};
