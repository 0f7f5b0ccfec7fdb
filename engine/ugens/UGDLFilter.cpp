#include "engine/ugens/UGDLFilter.h"

#include "engine/AudioEngineImpl.h"
#include "engine/ugens/DLFilterTables.h"
#include "engine/ugens/UnitMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float minResonance = 0.00001f;
constexpr float maxResonance = 0.98f;
// Long enough for the tail of any usable setting to have died away.
constexpr int silentInputLimit = 256;

// NaN counts as the lower bound, so that no table index is made from it.
float clampOrLow(float value, float low, float high) noexcept
{
    if (! (value > low))
        return low;
    return value > high ? high : value;
}

void clearIfBroken(float& value) noexcept
{
    if (std::isnan(value) || std::abs(value) > std::numeric_limits<float>::max())
        value = 0.0f;
}
} // namespace

UGDLFilter::UGDLFilter()
{
    numInputs = 3;
    numOutputs = 1;
    wantsBlockCalls = true;
    // Defined coefficients from the start: the first computation may be
    // skipped by the hysteresis when it asks for (almost) these values.
    applyCoefficients(0.0f, minResonance);
}

void UGDLFilter::bindPorts()
{
    inputs.bind(0, &signalIn);
    inputs.bind(1, &cutoffIn);
    inputs.bind(2, &resonanceIn);
    outputs.bind(0, &out);
}

int UGDLFilter::beginBlock() noexcept
{
    if (stateCheckPending)
    {
        for (float* value : { &x1, &u1, &l1, &b1, &l2, &b2 })
            clearIfBroken(*value);
        stateCheckPending = false;
    }
    return 1;
}

bool UGDLFilter::prepare() noexcept
{
    pitchToHz = engine->getPitchToFrequency();
    controlInterval = engine->getControlInterval();
    outputs.markAudioRate(0);
    signalStride = inputs.stride(0);
    cutoffStride = inputs.stride(1);
    resonanceStride = inputs.stride(2);

    const bool controlsAudioRate = inputs.isAudioRate(1) || inputs.isAudioRate(2);
    const bool controlsConstant = inputs.isConstant(1) && inputs.isConstant(2);
    routine = controlsAudioRate ? &UGDLFilter::processAudioRate
            : controlsConstant  ? &UGDLFilter::processConstant
                                : &UGDLFilter::processControl;

    if (inFeedbackLoop)
    {
        // A constant signal is filtered like any other: the filter state
        // must keep evolving inside the loop as it does outside.
        silentInputSamples = 0;
        step = controlsAudioRate ? &UGDLFilter::tickAudioRate : &UGDLFilter::tickControl;
        return true;
    }

    if (! inputs.isSilent(0))
        silentInputSamples = 0;
    else if (silentInputSamples > silentInputLimit)
    {
        outputs.markSilent(0);
        routine = &UGDLFilter::processSilent;
    }
    else
        silentInputSamples += engine->getSliceLength();
    return true;
}

void UGDLFilter::process(int numSamples) noexcept
{
    stateCheckPending = true;
    (this->*routine)(numSamples);
}

void UGDLFilter::tick() noexcept
{
    stateCheckPending = true;
    (this->*step)();
}

void UGDLFilter::handleMessage(const EngineMessage& message) noexcept
{
    if (message.kind != EngineMessage::FilterMode)
        return;
    mode = message.getIntValue();
    switch (mode)
    {
        case 0:
            section1Output = &UGDLFilter::l1;
            section2Output = &UGDLFilter::l2;
            break;
        case 1:
            section1Output = &UGDLFilter::h1;
            section2Output = &UGDLFilter::h2;
            break;
        case 2:
            section1Output = &UGDLFilter::b1;
            section2Output = &UGDLFilter::b2;
            break;
        default:
            break;
    }
}

void UGDLFilter::reset() noexcept
{
    x1 = u1 = l1 = b1 = h1 = 0.0f;
    l2 = b2 = h2 = 0.0f;
    controlCountdown = 0;
    jumpPending = true;
}

void UGDLFilter::computeCoefficients(float hz, float resonance) noexcept
{
    const float cutoff = clampOrLow(hz * 2.0f / engine->getSampleRate(), 0.0f, 1.0f);
    const float r = clampOrLow(resonance, minResonance, maxResonance);
    if (std::abs(cutoff - lastCutoff) <= unitmath::changeThreshold && std::abs(r - lastResonance) <= unitmath::changeThreshold)
        return;
    applyCoefficients(cutoff, r);
}

void UGDLFilter::applyCoefficients(float cutoff, float resonance) noexcept
{
    lastCutoff = cutoff;
    lastResonance = resonance;
    const float gainFactor = mode == 0 ? 4.0f : 2.0f;
    gain = 0.24f / (resonance * gainFactor + 1.0f);
    const DLFilterTables::Coefficients c = DLFilterTables::interpolate(cutoff, resonance);
    f1 = c.f1;
    d1 = c.d1;
    f2 = c.f2;
    d2 = c.d2;
}

// The glide smooths changes of a cutoff that is already sounding; there is
// nothing to smooth towards the first target, nor from a value that broke.
void UGDLFilter::slewTowards(float target) noexcept
{
    // A broken cutoff sample would stick in the smoothed value for good.
    if (! std::isfinite(target))
        return;
    if (jumpPending || ! std::isfinite(smoothedCutoff))
    {
        jumpTo(target);
        return;
    }
    const float diff = target - smoothedCutoff;
    if (! std::isfinite(diff))
        return;
    const float distance = std::abs(diff);
    const float factor = distance <= slew ? 1.0f : std::max(slew, std::min(slew / distance, 1.0f));
    smoothedCutoff += factor * diff + unitmath::denormalGuard;
}

void UGDLFilter::filterSample() noexcept
{
    const float x = *signalIn;
    signalIn += signalStride;

    h1 = x + x1 - (l1 + d1 * b1) + unitmath::denormalGuard;
    b1 = b1 + f1 * h1 + unitmath::denormalGuard;
    l1 = l1 + f1 * b1;
    x1 = x;

    const float u = this->*section1Output;
    h2 = u + u1 - (l2 + d2 * b2);
    b2 = b2 + f2 * h2;
    l2 = l2 + f2 * b2;
    u1 = u;

    *out++ = (this->*section2Output) * gain;
}

void UGDLFilter::advanceControls(int samples) noexcept
{
    cutoffIn += samples * cutoffStride;
    resonanceIn += samples * resonanceStride;
}

void UGDLFilter::jumpTo(float target) noexcept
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
int UGDLFilter::advanceSchedule(int samples) noexcept
{
    const int first = std::max(controlCountdown, 0);
    if (first >= samples)
    {
        controlCountdown -= samples;
        return samples;
    }
    // A zero interval (rates below 2500 Hz) updates on every sample.
    const int period = std::max(controlInterval, 1);
    const int afterLastUpdate = (samples - first - 1) % period;
    controlCountdown = period - 1 - afterLastUpdate;
    return first;
}

// The schedule counts samples whichever routine runs, so a change of flags
// never moves it.
void UGDLFilter::processSilent(int numSamples) noexcept
{
    advanceSchedule(numSamples);
    outputs.skip(0);
}

void UGDLFilter::processAudioRate(int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        tickAudioRate();
}

// Every update of the slice would read the same values, so only the first
// one is computed; the rest of the schedule is only counted.
void UGDLFilter::processConstant(int numSamples) noexcept
{
    const int first = advanceSchedule(numSamples);
    for (int i = 0; i < first; ++i)
        filterSample();
    if (first < numSamples)
    {
        jumpTo(*cutoffIn);
        computeCoefficients(pitchToHz(smoothedCutoff), *resonanceIn);
    }
    for (int i = first; i < numSamples; ++i)
        filterSample();
}

void UGDLFilter::processControl(int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        if (controlUpdateDue())
        {
            jumpTo(cutoffIn[i * cutoffStride]);
            computeCoefficients(pitchToHz(smoothedCutoff), resonanceIn[i * resonanceStride]);
        }
        filterSample();
    }
}

void UGDLFilter::tickAudioRate() noexcept
{
    controlUpdateDue();
    slewTowards(*cutoffIn);
    computeCoefficients(pitchToHz(smoothedCutoff), *resonanceIn);
    advanceControls(1);
    filterSample();
}

void UGDLFilter::tickControl() noexcept
{
    if (controlUpdateDue())
    {
        slewTowards(*cutoffIn);
        computeCoefficients(pitchToHz(smoothedCutoff), *resonanceIn);
    }
    advanceControls(1);
    filterSample();
}
