#include "engine/ugens/filters/UGDLFilter.h"

#include "engine/AudioEngineImpl.h"
#include "engine/ugens/filters/DLFilterTables.h"
#include "engine/ugens/shared/UnitMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <type_traits>
#include <utility>

namespace
{
constexpr float minResonance = 0.00001f;
constexpr float maxResonance = 0.98f;
// Long enough for the tail of any usable setting to have died away.
constexpr int silentInputLimit = 256;

// NaN counts as the lower bound, so that no table index is made from it.
float clampOrLow (float value, float low, float high) noexcept
{
    if (! (value > low))
        return low;
    return value > high ? high : value;
}

bool sameBits (float a, float b) noexcept
{
    std::uint32_t x, y;
    std::memcpy (&x, &a, sizeof x);
    std::memcpy (&y, &b, sizeof y);
    return x == y;
}

void clearIfBroken (float& value) noexcept
{
    if (! std::isfinite (value))
        value = 0.0f;
}
} // namespace

UGDLFilter::UGDLFilter()
{
    numInputs = 3;
    numOutputs = 1;
    wantsBlockCalls = true;
    namesLeads = true;
    useSampleStep (routinesByTap[lowTap].tickControl);
    // Defined coefficients from the start: the first computation may be
    // skipped by the hysteresis when it asks for (almost) these values.
    applyCoefficients (0.0f, minResonance);
}

void UGDLFilter::bindPorts()
{
    inputs.bind (0, &signalIn);
    inputs.bind (1, &cutoffIn);
    inputs.bind (2, &resonanceIn);
    outputs.bind (0, &out);
}

// Infinity and NaN have every exponent bit set: adding one exponent step
// to the magnitude bits carries only theirs into the sign bit. One test of
// the six state values' marks covers the state that is whole, as it nearly
// always is.
bool UGDLFilter::stateMayBeBroken() const noexcept
{
    static_assert (offsetof (Values, b1) == offsetof (Values, x1) + 3 * sizeof (float)
                       && offsetof (Values, l2) == offsetof (Values, x1) + 4 * sizeof (float)
                       && offsetof (Values, b2) == offsetof (Values, x1) + 5 * sizeof (float),
                   "x1 to b2 lie next to each other");
    const __m128i magnitude = _mm_set1_epi32 (0x7fffffff);
    const __m128i exponentStep = _mm_set1_epi32 (0x00800000);
    const __m128i first = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (&values.x1));
    const __m128i last = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (&values.l2));
    const __m128i marks = _mm_or_si128 (_mm_add_epi32 (_mm_and_si128 (first, magnitude), exponentStep),
                                        _mm_add_epi32 (_mm_and_si128 (last, magnitude), exponentStep));
    return _mm_movemask_ps (_mm_castsi128_ps (marks)) != 0;
}

int UGDLFilter::beginBlock() noexcept
{
    Values& v = values;
    if (stateCheckPending && stateMayBeBroken())
    {
        for (float* value : { &v.x1, &v.u1, &v.l1, &v.b1, &v.l2, &v.b2 })
            clearIfBroken (*value);
        lanesKeeper = nullptr;
    }
    stateCheckPending = false;
    return 1;
}

bool UGDLFilter::prepare() noexcept
{
    countOwedSchedule();
    outputs.markAudioRate (0);
    const std::uint64_t key = inputs.flagsKey<3>();
    if (! decision.holds (key))
    {
        decide();
        decision.keep (key);
    }
    beginSlice();

    if (inFeedbackLoop)
    {
        // A constant signal is filtered like any other: the filter state
        // must keep evolving inside the loop as it does outside.
        silentInputSamples = 0;
        useSampleStep (*firstStep);
        return true;
    }

    if (! inputs.isSilent (0))
        silentInputSamples = 0;
    else if (silentInputSamples > silentInputLimit)
    {
        outputs.markSilent (0);
        routine = &UGDLFilter::processSilent;
    }
    else
        silentInputSamples += engine->getSliceLength();
    return true;
}

// Only on a loop, where the first sample may have picked another step for
// the rest of the last slice. Controls known now that find the filter
// settled, as they nearly always do, leave the first sample nothing but
// the count of the schedule, so no lead need run.
bool UGDLFilter::prepareAgain() noexcept
{
    beginSlice();
    if (controlsKnownAtPrepare && settledAt (*cutoffIn, *resonanceIn))
    {
        oweSettledSlice();
        // Settled in the last slice too, as a filter stays, it has the step
        // already: no other step names the same one routine.
        const SampleStep& settledStep = routinesByTap[tap].tickSettled;
        if (getSampleStep().one != settledStep.one)
            useSampleStep (settledStep);
    }
    else
    {
        countOwedSchedule();
        useSampleStep (*firstStep);
    }
    return true;
}

// A settled slice runs no update, so its samples need not be counted into
// the schedule before some routine reads the schedule again: the count
// over many samples at once lands where one slice at a time would.
void UGDLFilter::oweSettledSlice() noexcept
{
    scheduleOwed += engine->getSliceLength();
    if (scheduleOwed > maxScheduleOwed)
        countOwedSchedule();
}

void UGDLFilter::countOwedSchedule() noexcept
{
    advanceSchedule (scheduleOwed);
    scheduleOwed = 0;
}

void UGDLFilter::beginSlice() noexcept
{
    // Whatever runs this slice may change the state; the next block checks it.
    stateCheckPending = true;
    pitchToHz = engine->getPitchToFrequency();
    const int interval = engine->getControlInterval();
    if (interval != controlInterval)
    {
        // The samples owed were scheduled at the interval of their slices.
        countOwedSchedule();
        controlInterval = interval;
    }
    routine = chosenRoutine;
}

void UGDLFilter::decide() noexcept
{
    signalStride = inputs.stride (0);
    cutoffStride = inputs.stride (1);
    resonanceStride = inputs.stride (2);

    const Routines& routines = routinesByTap[tap];
    const bool controlsAudioRate = inputs.isAudioRate (1) || inputs.isAudioRate (2);
    const bool controlsConstant = inputs.isConstant (1) && inputs.isConstant (2);
    chosenRoutine = controlsAudioRate ? routines.audioRate : controlsConstant ? routines.constant : routines.control;
    firstStep = controlsAudioRate  ? &routines.tickAudioRate
                : controlsConstant ? &routines.tickConstantControl
                                   : &routines.tickControl;
    controlsKnownAtPrepare =
        controlsConstant && inputs.getSource (1).chain != chainIndex && inputs.getSource (2).chain != chainIndex;
    // Other routines may move the glide; the constant-control step finds
    // afresh whether it has settled.
    settled = false;
}

void UGDLFilter::process (int numSamples) noexcept
{
    (this->*routine) (numSamples);
}

void UGDLFilter::tick() noexcept
{
    getSampleStep() (*this);
}

void UGDLFilter::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind != EngineMessage::FilterMode)
        return;
    mode = message.getIntValue();
    // Other modes keep the taps of the last known one.
    if (mode >= 0 && mode < numTaps)
        tap = static_cast<Tap> (mode);
    decision.forget();
}

void UGDLFilter::reset() noexcept
{
    values.x1 = values.u1 = values.l1 = values.b1 = 0.0f;
    values.l2 = values.b2 = 0.0f;
    lanesKeeper = nullptr;
    controlCountdown = 0;
    scheduleOwed = 0;
    jumpPending = true;
    settled = false;
}

void UGDLFilter::updateCoefficients (float pitch, float resonance) noexcept
{
    const float rate = engine->getSampleRate();
    if (pitch == requestedPitch && resonance == requestedResonance && pitchToHz == requestedWith
        && rate == requestedAtRate)
        return;
    requestedPitch = pitch;
    requestedResonance = resonance;
    requestedWith = pitchToHz;
    requestedAtRate = rate;
    computeCoefficients (pitchToHz (pitch), resonance);
}

// Out of line, so that the samples between updates need no stack frame.
void UGDLFilter::glideControls() noexcept
{
    slewTowards (*cutoffIn);
    updateCoefficients (smoothedCutoff, *resonanceIn);
}

void UGDLFilter::computeCoefficients (float hz, float resonance) noexcept
{
    const float cutoff = clampOrLow (hz * 2.0f / engine->getSampleRate(), 0.0f, 1.0f);
    const float r = clampOrLow (resonance, minResonance, maxResonance);
    if (std::abs (cutoff - lastCutoff) <= unitmath::changeThreshold
        && std::abs (r - lastResonance) <= unitmath::changeThreshold)
        return;
    applyCoefficients (cutoff, r);
}

void UGDLFilter::applyCoefficients (float cutoff, float resonance) noexcept
{
    lastCutoff = cutoff;
    lastResonance = resonance;
    const float gainFactor = mode == 0 ? 4.0f : 2.0f;
    values.gain = 0.24f / (resonance * gainFactor + 1.0f);
    const DLFilterTables::Coefficients c = DLFilterTables::interpolate (cutoff, resonance);
    values.f1 = c.f1;
    values.d1 = c.d1;
    values.f2 = c.f2;
    values.d2 = c.d2;
    lanesKeeper = nullptr;
}

// The glide smooths changes of a cutoff that is already sounding; there is
// nothing to smooth towards the first target, nor from a value that broke.
void UGDLFilter::slewTowards (float target) noexcept
{
    // A broken cutoff sample would stick in the smoothed value for good.
    if (! std::isfinite (target))
        return;
    if (jumpPending || ! std::isfinite (smoothedCutoff))
    {
        jumpTo (target);
        return;
    }
    smoothedCutoff = glidedCutoff (target);
}

// The smoothed cutoff one glide step on towards a finite target.
float UGDLFilter::glidedCutoff (float target) const noexcept
{
    const float diff = target - smoothedCutoff;
    if (! std::isfinite (diff))
        return smoothedCutoff;
    const float distance = std::abs (diff);
    const float factor = distance <= slew ? 1.0f : std::max (slew, std::min (slew / distance, 1.0f));
    return smoothedCutoff + (factor * diff + unitmath::denormalGuard);
}

// True when a control update now would leave the glide and the
// coefficients exactly as they are.
bool UGDLFilter::controlsSettled() const noexcept
{
    const float target = *cutoffIn;
    const bool glideStill =
        ! std::isfinite (target)
        || (! jumpPending && std::isfinite (smoothedCutoff) && glidedCutoff (target) == smoothedCutoff);
    return glideStill && smoothedCutoff == requestedPitch && *resonanceIn == requestedResonance
           && pitchToHz == requestedWith && engine->getSampleRate() == requestedAtRate;
}

// The state lives in locals over a run of samples: the output stores
// could otherwise alias it, and every sample would load and store it again.
// The arithmetic is the same in every path. The high-pass outputs are no
// state: each is made from the sample's own input and used at once.
UGDLFilter::SampleRun UGDLFilter::beginRun() const noexcept
{
    const Values& v = values;
    return { signalIn, signalStride, out, v.f1, v.d1, v.f2, v.d2, v.gain, v.x1, v.u1, v.l1, v.b1, v.l2, v.b2 };
}

void UGDLFilter::endRun (const SampleRun& run) noexcept
{
    values.x1 = run.sx1;
    values.u1 = run.su1;
    values.l1 = run.sl1;
    values.b1 = run.sb1;
    values.l2 = run.sl2;
    values.b2 = run.sb2;
    lanesKeeper = nullptr;
    signalIn = run.in;
    out = run.o;
}

template <UGDLFilter::Tap tap>
inline void UGDLFilter::filterOne (SampleRun& run) noexcept
{
    const float x = *run.in;
    run.in += run.stride;

    const float high1 = x + run.sx1 - (run.sl1 + run.cd1 * run.sb1) + unitmath::denormalGuard;
    const float band1 = run.sb1 + run.cf1 * high1 + unitmath::denormalGuard;
    const float low1 = run.sl1 + run.cf1 * band1;
    const float u = tap == lowTap ? low1 : tap == highTap ? high1 : band1;
    const float high2 = u + run.su1 - (run.sl2 + run.cd2 * run.sb2);
    const float band2 = run.sb2 + run.cf2 * high2;
    const float low2 = run.sl2 + run.cf2 * band2;
    const float y = tap == lowTap ? low2 : tap == highTap ? high2 : band2;

    run.sb1 = band1;
    run.sl1 = low1;
    run.sx1 = x;
    run.sb2 = band2;
    run.sl2 = low2;
    run.su1 = u;
    *run.o++ = y * run.g;
}

template <UGDLFilter::Tap tap>
inline void UGDLFilter::filterSamples (int numSamples) noexcept
{
    SampleRun run = beginRun();
    for (int i = 0; i < numSamples; ++i)
        filterOne<tap> (run);
    endRun (run);
}

// Each sample of either filter waits for its own last one, through a long
// chain of latency; side by side in one loop the processor works on both
// chains at once. The second filter may read the first one's output: its
// sample i is written just before.
template <UGDLFilter::Tap firstTap, UGDLFilter::Tap secondTap>
void UGDLFilter::filterSamplesInStep (UGDLFilter& first, UGDLFilter& second, int numSamples) noexcept
{
    SampleRun a = first.beginRun();
    SampleRun b = second.beginRun();
    for (int i = 0; i < numSamples; ++i)
    {
        filterOne<firstTap> (a);
        filterOne<secondTap> (b);
    }
    first.endRun (a);
    second.endRun (b);
}

// A settled filter's step is the one of its tap: the tap changes only by
// message, between slices.
void UGDLFilter::settledInStep (Module& first, Module& second, int numSamples) noexcept
{
    UGDLFilter& a = static_cast<UGDLFilter&> (first);
    UGDLFilter& b = static_cast<UGDLFilter&> (second);
    inStepByTaps[a.tap][b.tap](a, b, numSamples);
}

// Two pairs, as two chains in step run them: the first filters of both
// pairs share one vector, one lane each, and so do the second ones. The
// lanes never mix, so no shuffle waits on a recursion; and each lane does
// what filterOne does in the same order, packed operations rounding lane by
// lane as the scalar ones do: the same bits.
struct UGDLFilter::LanePair
{
    static_assert (std::is_standard_layout_v<Values> && sizeof (Values) == 12 * sizeof (float),
                   "the values load as three whole groups of four");

    // The lanes the first filter kept, taken afresh unless both filters'
    // values are still the ones the last run of this pair left there.
    LanePair (UGDLFilter& left, const UGDLFilter& right) noexcept
        : kept (left.keptLanes)
    {
        if (kept.partner != &right || left.lanesKeeper != &left || right.lanesKeeper != &left)
            takeLanes (kept, left.values, right.values);
        state = kept.state;
    }

    static const float* at (const Values& values, std::size_t offset) noexcept
    {
        return reinterpret_cast<const float*> (reinterpret_cast<const char*> (&values) + offset);
    }

    static float* at (Values& values, std::size_t offset) noexcept
    {
        return reinterpret_cast<float*> (reinterpret_cast<char*> (&values) + offset);
    }

    // Each group of four values of both filters, one value of each in the
    // low lanes of a vector, the high lanes 0.
    [[gnu::noinline]] static void takeLanes (Lanes& lanes, const Values& left, const Values& right) noexcept
    {
        takeFour (left, right, offsetof (Values, f1), lanes.cf1, lanes.cd1, lanes.cf2, lanes.cd2);
        Lanes::State& s = lanes.state;
        takeFour (left, right, offsetof (Values, x1), s.x1, s.u1, s.l1, s.b1);
        __m128 unused;
        takeFour (left, right, offsetof (Values, l2), s.l2, s.b2, lanes.g, unused);
    }

    static void takeFour (const Values& left, const Values& right, std::size_t offset, __m128& first, __m128& second,
                          __m128& third, __m128& fourth) noexcept
    {
        const __m128 l = _mm_loadu_ps (at (left, offset));
        const __m128 r = _mm_loadu_ps (at (right, offset));
        const __m128 zero = _mm_setzero_ps();
        const __m128 low = _mm_unpacklo_ps (l, r);
        const __m128 high = _mm_unpackhi_ps (l, r);
        first = _mm_movelh_ps (low, zero);
        second = _mm_movehl_ps (zero, low);
        third = _mm_movelh_ps (high, zero);
        fourth = _mm_movehl_ps (zero, high);
    }

    template <Tap tap>
    __m128 filter (__m128 x) noexcept
    {
        auto& [x1, u1, l1, b1, l2, b2] = state;
        const __m128 guard = _mm_set1_ps (unitmath::denormalGuard);
        const __m128 high1 =
            _mm_add_ps (_mm_sub_ps (_mm_add_ps (x, x1), _mm_add_ps (l1, _mm_mul_ps (kept.cd1, b1))), guard);
        const __m128 band1 = _mm_add_ps (_mm_add_ps (b1, _mm_mul_ps (kept.cf1, high1)), guard);
        const __m128 low1 = _mm_add_ps (l1, _mm_mul_ps (kept.cf1, band1));
        const __m128 u = tap == lowTap ? low1 : tap == highTap ? high1 : band1;
        const __m128 high2 = _mm_sub_ps (_mm_add_ps (u, u1), _mm_add_ps (l2, _mm_mul_ps (kept.cd2, b2)));
        const __m128 band2 = _mm_add_ps (b2, _mm_mul_ps (kept.cf2, high2));
        const __m128 low2 = _mm_add_ps (l2, _mm_mul_ps (kept.cf2, band2));
        const __m128 y = tap == lowTap ? low2 : tap == highTap ? high2 : band2;
        b1 = band1;
        l1 = low1;
        x1 = x;
        b2 = band2;
        l2 = low2;
        u1 = u;
        return _mm_mul_ps (y, kept.g);
    }

    // The state back into both filters, turned round as it was taken, and
    // into the kept lanes for the pair's next run.
    void store (UGDLFilter& left, UGDLFilter& right) const noexcept
    {
        const auto& [x1, u1, l1, b1, l2, b2] = state;
        kept.state = state;
        kept.partner = &right;
        left.lanesKeeper = &left;
        right.lanesKeeper = &left;
        const __m128 firstPairs = _mm_unpacklo_ps (x1, u1);
        const __m128 secondPairs = _mm_unpacklo_ps (l1, b1);
        _mm_storeu_ps (at (left.values, offsetof (Values, x1)), _mm_movelh_ps (firstPairs, secondPairs));
        _mm_storeu_ps (at (right.values, offsetof (Values, x1)), _mm_movehl_ps (secondPairs, firstPairs));
        const __m128 lastPairs = _mm_unpacklo_ps (l2, b2);
        _mm_storel_pi (reinterpret_cast<__m64*> (at (left.values, offsetof (Values, l2))), lastPairs);
        _mm_storeh_pi (reinterpret_cast<__m64*> (at (right.values, offsetof (Values, l2))), lastPairs);
    }

    Lanes& kept;
    Lanes::State state;
};

inline void UGDLFilter::moveTo (const Cursor& cursor) noexcept
{
    signalIn = cursor.in;
    out = cursor.o;
}

inline __m128 UGDLFilter::loadLanes (Cursor& left, Cursor& right) noexcept
{
    const __m128 x = _mm_unpacklo_ps (_mm_load_ss (left.in), _mm_load_ss (right.in));
    left.in += left.stride;
    right.in += right.stride;
    return x;
}

inline void UGDLFilter::storeLanes (__m128 y, Cursor& left, Cursor& right) noexcept
{
    _mm_store_ss (left.o++, y);
    _mm_store_ss (right.o++, _mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
}

template <UGDLFilter::Tap firstTap, UGDLFilter::Tap secondTap>
void UGDLFilter::filterPairsInStep (UGDLFilter& first, UGDLFilter& second, UGDLFilter& third, UGDLFilter& fourth,
                                    int numSamples) noexcept
{
    Cursor a = first.cursor();
    Cursor b = second.cursor();
    Cursor c = third.cursor();
    Cursor d = fourth.cursor();
    LanePair firsts (first, third);
    LanePair seconds (second, fourth);
    for (int i = 0; i < numSamples; ++i)
    {
        storeLanes (firsts.filter<firstTap> (loadLanes (a, c)), a, c);
        // The second filters may read what the first ones just wrote.
        storeLanes (seconds.filter<secondTap> (loadLanes (b, d)), b, d);
    }
    firsts.store (first, third);
    seconds.store (second, fourth);
    first.moveTo (a);
    second.moveTo (b);
    third.moveTo (c);
    fourth.moveTo (d);
}

// Pairs whose taps differ run one pair after the other.
void UGDLFilter::settledPairsInStep (Module& first, Module& second, Module& third, Module& fourth,
                                     int numSamples) noexcept
{
    UGDLFilter& a = static_cast<UGDLFilter&> (first);
    UGDLFilter& b = static_cast<UGDLFilter&> (second);
    UGDLFilter& c = static_cast<UGDLFilter&> (third);
    UGDLFilter& d = static_cast<UGDLFilter&> (fourth);
    if (a.tap == c.tap && b.tap == d.tap)
    {
        pairsInStepByTaps[a.tap][b.tap](a, b, c, d, numSamples);
        return;
    }
    inStepByTaps[a.tap][b.tap](a, b, numSamples);
    inStepByTaps[c.tap][d.tap](c, d, numSamples);
}

template <UGDLFilter::Tap tap>
inline void UGDLFilter::filterSample() noexcept
{
    filterSamples<tap> (1);
}

void UGDLFilter::advanceControls (int samples) noexcept
{
    cutoffIn += samples * cutoffStride;
    resonanceIn += samples * resonanceStride;
}

void UGDLFilter::jumpTo (float target) noexcept
{
    smoothedCutoff = target;
    jumpPending = false;
}

bool UGDLFilter::controlUpdateDue() noexcept
{
    const bool due = controlCountdown <= 0;
    if (due)
        controlCountdown = controlInterval;
    --controlCountdown;
    return due;
}

// Moves the control schedule over the given number of samples; returns the
// index of the first update among them, or `samples` when none falls there.
int UGDLFilter::advanceSchedule (int samples) noexcept
{
    const int first = std::max (controlCountdown, 0);
    if (first >= samples)
    {
        controlCountdown -= samples;
        return samples;
    }
    // A zero interval (rates below 2500 Hz) updates on every sample.
    const int period = std::max (controlInterval, 1);
    const int afterLastUpdate = (samples - first - 1) % period;
    controlCountdown = period - 1 - afterLastUpdate;
    return first;
}

// The schedule counts samples whichever routine runs, so a change of flags
// never moves it.
void UGDLFilter::processSilent (int numSamples) noexcept
{
    advanceSchedule (numSamples);
    outputs.skip (0);
}

template <UGDLFilter::Tap tap>
void UGDLFilter::processAudioRate (int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        tickAudioRate<tap>();
}

// Every update of the slice would read the same values, so only the first
// one is computed; the rest of the schedule is only counted.
template <UGDLFilter::Tap tap>
void UGDLFilter::processConstant (int numSamples) noexcept
{
    const int first = advanceSchedule (numSamples);
    filterSamples<tap> (first);
    if (first < numSamples)
    {
        jumpTo (*cutoffIn);
        updateCoefficients (smoothedCutoff, *resonanceIn);
    }
    filterSamples<tap> (numSamples - first);
}

template <UGDLFilter::Tap tap>
void UGDLFilter::processControl (int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        if (controlUpdateDue())
        {
            jumpTo (cutoffIn[i * cutoffStride]);
            updateCoefficients (smoothedCutoff, resonanceIn[i * resonanceStride]);
        }
        filterSample<tap>();
    }
}

template <UGDLFilter::Tap tap>
void UGDLFilter::tickAudioRate() noexcept
{
    controlUpdateDue();
    slewTowards (*cutoffIn);
    updateCoefficients (smoothedCutoff, *resonanceIn);
    advanceControls (1);
    filterSample<tap>();
}

// Constant controls have stride 0 and need not be advanced.
template <UGDLFilter::Tap tap, bool controlsMove>
void UGDLFilter::tickControl() noexcept
{
    if (controlUpdateDue())
        glideControls();
    if (controlsMove)
        advanceControls (1);
    filterSample<tap>();
}

// Constant controls hold for the whole slice, so once an update would change
// nothing, none of the slice's later updates can: the rest of the slice
// only filters, and its schedule is counted on in one go. Nor can an
// update change anything in a later slice that brings the same controls,
// the glide and the coefficients being as they were: that slice's first
// sample needs no update either.
template <UGDLFilter::Tap tap>
void UGDLFilter::tickConstantControl() noexcept
{
    const bool nowSettled = firstControlUpdate();
    filterSample<tap>();
    useSampleStep (nowSettled ? routinesByTap[tap].tickSettled : routinesByTap[tap].tickConstantControlMoving);
}

// The first sample's update with constant controls, ahead of the sample's
// filtering, which changes nothing the update reads; true when it leaves
// the controls settled, the schedule then counted over the rest of the
// slice. Controls with the bits the glide last settled at need neither an
// update nor the check.
bool UGDLFilter::firstControlUpdate() noexcept
{
    if (settledAt (*cutoffIn, *resonanceIn))
    {
        countSettledSlice();
        return true;
    }
    if (controlUpdateDue())
        glideControls();
    settled = controlsSettled();
    if (! settled)
        return false;
    settledCutoff = *cutoffIn;
    settledResonance = *resonanceIn;
    advanceSchedule (engine->getSliceLength() - 1);
    return true;
}

// The schedule over a slice whose first update would change nothing.
void UGDLFilter::countSettledSlice() noexcept
{
    controlUpdateDue();
    advanceSchedule (engine->getSliceLength() - 1);
}

// Once settled, the slice filters from its first sample on; while the glide
// moves, the first sample still filters before the later ones update.
template <UGDLFilter::Tap tap>
bool UGDLFilter::leadConstantControl() noexcept
{
    const bool nowSettled = firstControlUpdate();
    useSampleStep (nowSettled ? routinesByTap[tap].tickSettled : routinesByTap[tap].tickAfterMovingLead);
    return nowSettled;
}

template <UGDLFilter::Tap tap>
void UGDLFilter::tickAfterMovingLead() noexcept
{
    filterSample<tap>();
    useSampleStep (routinesByTap[tap].tickConstantControlMoving);
}

// The same bits as the controls the glide last settled at, with the same
// conversion and rate: controlsSettled would answer as it did then.
bool UGDLFilter::settledAt (float cutoff, float resonance) const noexcept
{
    return settled && sameBits (cutoff, settledCutoff) && sameBits (resonance, settledResonance)
           && pitchToHz == requestedWith && engine->getSampleRate() == requestedAtRate;
}

template <UGDLFilter::Tap tap>
void UGDLFilter::tickSettled() noexcept
{
    filterSample<tap>();
}

template <UGDLFilter::Tap tap>
constexpr UGDLFilter::Routines UGDLFilter::routinesFor() noexcept
{
    return { &UGDLFilter::processAudioRate<tap>,
             &UGDLFilter::processConstant<tap>,
             &UGDLFilter::processControl<tap>,
             stepFor<UGDLFilter, &UGDLFilter::tickAudioRate<tap>>(),
             stepFor<UGDLFilter, &UGDLFilter::tickControl<tap, true>>(),
             leadingStepFor<UGDLFilter, &UGDLFilter::tickConstantControl<tap>, &UGDLFilter::leadConstantControl<tap>>(),
             stepFor<UGDLFilter, &UGDLFilter::tickControl<tap, false>>(),
             stepFor<UGDLFilter, &UGDLFilter::tickSettled<tap>, &UGDLFilter::filterSamples<tap>,
                     &UGDLFilter::settledInStep, &UGDLFilter::settledPairsInStep>(),
             stepFor<UGDLFilter, &UGDLFilter::tickAfterMovingLead<tap>>() };
}

const UGDLFilter::InStepRoutine UGDLFilter::inStepByTaps[numTaps][numTaps] = {
    { &filterSamplesInStep<lowTap, lowTap>, &filterSamplesInStep<lowTap, highTap>,
      &filterSamplesInStep<lowTap, bandTap> },
    { &filterSamplesInStep<highTap, lowTap>, &filterSamplesInStep<highTap, highTap>,
      &filterSamplesInStep<highTap, bandTap> },
    { &filterSamplesInStep<bandTap, lowTap>, &filterSamplesInStep<bandTap, highTap>,
      &filterSamplesInStep<bandTap, bandTap> }
};

const UGDLFilter::PairsInStepRoutine UGDLFilter::pairsInStepByTaps[numTaps][numTaps] = {
    { &filterPairsInStep<lowTap, lowTap>, &filterPairsInStep<lowTap, highTap>, &filterPairsInStep<lowTap, bandTap> },
    { &filterPairsInStep<highTap, lowTap>, &filterPairsInStep<highTap, highTap>, &filterPairsInStep<highTap, bandTap> },
    { &filterPairsInStep<bandTap, lowTap>, &filterPairsInStep<bandTap, highTap>, &filterPairsInStep<bandTap, bandTap> }
};

const UGDLFilter::Routines UGDLFilter::routinesByTap[numTaps] = { routinesFor<lowTap>(), routinesFor<highTap>(),
                                                                  routinesFor<bandTap>() };
