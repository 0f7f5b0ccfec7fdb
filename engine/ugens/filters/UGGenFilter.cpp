/*
 * Filters a signal with a one-pole lowpass or highpass, or with a two-zero notch, while a pitch
 * and a depth input steer the coefficients. A mode message selects the filter family by installing
 * a set of template routines, and prepare() then decides for each slice how often the coefficients
 * follow their controls. After that process() runs the whole slice, or tick() makes one sample at
 * a time inside a feedback loop. Both routes share the coefficients, the two memory cells and the
 * countdown, and both rely on the strides and path that prepare() has just set.
 */
#include "engine/ugens/filters/UGGenFilter.h"

#include "engine/AudioEngineImpl.h"
#include "engine/ugens/shared/UnitMath.h"

#include <cmath>

namespace
{
constexpr float pi = 3.14159265f;
// Real values of omega are never negative, so this one always fails the change test in
// updateOnePole() and forces new coefficients.
constexpr float noOmega = -1000.0f;
// Silent input for longer than this lets the output go silent, once the
// filter's own output has decayed below the change threshold.
constexpr int silenceTail = 128;
constexpr float lowestNotchHz = 20.0f;
// Just under half the sample rate: at 48000 Hz the notch stops at 23999.52 Hz.
constexpr float highestNotchRatio = 0.49999f;
} // namespace

UGGenFilter::UGGenFilter()
{
    numInputs = 3;
    numOutputs = 1;
}

// These port numbers are used again in prepare() for the strides and rate tests, so the two must
// change together.
void UGGenFilter::bindPorts()
{
    inputs.bind (0, &signalIn);
    inputs.bind (1, &cutoffIn);
    inputs.bind (2, &depthIn);
    outputs.bind (0, &output);
}

// Chooses the family once per message, so the sample loops carry no run-time test for it.
// tickRoutine is not touched here; prepare() copies the matching routine into it for the next
// slice in a feedback loop.
void UGGenFilter::installRoutines (bool notchRoutines) noexcept
{
    notchFamily = notchRoutines;
    if (notchRoutines)
    {
        processRoutine = &UGGenFilter::processFamily<true>;
        tickAudioRateRoutine = &UGGenFilter::tickAudioRate<true>;
        tickFirstConstantRoutine = &UGGenFilter::tickFirstConstant<true>;
        tickHeldRoutine = &UGGenFilter::tickHeld<true>;
        tickControlRateRoutine = &UGGenFilter::tickControlRate<true>;
    }
    else
    {
        processRoutine = &UGGenFilter::processFamily<false>;
        tickAudioRateRoutine = &UGGenFilter::tickAudioRate<false>;
        tickFirstConstantRoutine = &UGGenFilter::tickFirstConstant<false>;
        tickHeldRoutine = &UGGenFilter::tickHeld<false>;
        tickControlRateRoutine = &UGGenFilter::tickControlRate<false>;
    }
}

// Clearing the memory also forces new coefficients at the next sample; the
// glided pitch and smoothed depth stay, so a glide continues where it was.
void UGGenFilter::clearState() noexcept
{
    c0 = c1 = c2 = 0.0f;
    s1 = s2 = 0.0f;
    lastOmega = noOmega;
    countdown = 0;
    lastOutput = 0.0f;
}

void UGGenFilter::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind != EngineMessage::FilterMode)
        return;
    // A number outside the enum, such as 2, keeps the family already installed.
    mode = message.getIntValue();
    if (mode == lowpass || mode == highpass)
        installRoutines (false);
    else if (mode == notch)
        installRoutines (true);
    // Lowpass and highpass share their routines, so with an unchanged cutoff updateOnePole() would
    // return early and keep the other mode's coefficients. Across families s1 and s2 also change
    // their meaning, see filter().
    clearState();
}

void UGGenFilter::reset() noexcept
{
    clearState();
}

// A cutoff sample that is not finite is not followed, and a glide that
// somehow lost its value restarts from the cutoff, so the filter never
// sticks at NaN.
void UGGenFilter::glide (float pitch) noexcept
{
    if (! std::isfinite (pitch))
        return;
    if (! std::isfinite (glidedPitch))
    {
        glidedPitch = pitch;
        return;
    }
    const float distance = pitch - glidedPitch;
    const float magnitude = std::fabs (distance);
    // Far away the pitch closes 0.85 % of the gap per sample, within 1.0 it moves by a fixed
    // 0.0085, and the last bit is taken in one step. A distance of 4 moves by 0.034; a distance of
    // 0.5 gives k = 0.017 and moves by 0.0085; a distance of 0.005 arrives at once.
    float k = 1.0f;
    if (magnitude >= 1.0f)
        k = glideCoefficient;
    else if (magnitude > glideCoefficient)
        k = glideCoefficient / magnitude;
    glidedPitch += k * distance + unitmath::denormalGuard;
}

void UGGenFilter::smoothDepth (float depth) noexcept
{
    if (! std::isfinite (depth))
        return;
    // Starting from the new depth makes the difference below zero, so a lost value recovers within
    // one sample.
    if (! std::isfinite (smoothedDepth))
        smoothedDepth = depth;
    smoothedDepth += (depth - smoothedDepth) * depthCoefficient + unitmath::denormalGuard;
}

// Bilinear transforms of w/(s+w) and s/(s+w) at twice the sample rate,
// without prewarping.
void UGGenFilter::updateOnePole (float pitch) noexcept
{
    // Without a sample rate the signal passes unchanged. lastOmega stays as it is, and prepare()
    // clears it once the rate changes.
    if (sampleRate <= 0.0f)
    {
        c0 = 1.0f;
        c1 = c2 = 0.0f;
        return;
    }
    const float hz = pitchToHz (pitch);
    // A frequency that is zero, negative or NaN leaves omega at 0; from half the sample rate
    // upwards it is held at pi * sampleRate.
    float omega = 0.0f;
    if (hz > 0.0f)
        omega = hz < sampleRate * 0.5f ? 2.0f * pi * hz : pi * sampleRate;
    // Compares with the omega last used, not with the previous sample's, so a slow drift adds up
    // until it counts.
    if (std::fabs (omega - lastOmega) <= unitmath::changeThreshold)
        return;
    lastOmega = omega;
    const float twiceRate = 2.0f * sampleRate;
    // At 48000 Hz with a cutoff of 1000 Hz, omega is 6283.2, so the lowpass gets c0 = c1 = 0.0614
    // and c2 = 0.8771. Its gain at 0 Hz is then (c0 + c1) / (1 - c2) = 1.
    const float o = 1.0f / (twiceRate + omega);
    if (mode == lowpass)
    {
        c0 = c1 = omega * o;
    }
    else
    {
        c0 = twiceRate * o;
        c1 = -twiceRate * o;
    }
    // With omega between 0 and pi * sampleRate this runs from 1 down to about -0.22, so the
    // feedback never exceeds 1 in size.
    c2 = (twiceRate - omega) * o;
}

// Zeros at radius depth (held to 0..1) and angle +-theta, scaled so that the
// largest gain (at 0 Hz or at half the sample rate) is 1.
void UGGenFilter::updateNotch (float pitch, float depth) noexcept
{
    if (sampleRate <= 0.0f)
    {
        c0 = 1.0f;
        c1 = c2 = 0.0f;
        return;
    }
    const float hz = pitchToHz (pitch);
    // A NaN frequency fails the comparison and becomes the lowest one.
    const float frequency = hz > lowestNotchHz ? std::fmin (hz, highestNotchRatio * sampleRate) : lowestNotchHz;
    const float m = std::cos (2.0f * pi * frequency / sampleRate);
    // The defaults stand for a depth of 0, below 0 or NaN, and give c0 = 1 with the other two at
    // zero, so the signal passes.
    float t = 0.0f;
    float u = -0.0f;
    if (depth >= 1.0f)
    {
        t = 1.0f;
        u = -2.0f;
    }
    else if (depth > 0.0f)
    {
        t = depth * depth;
        u = -2.0f * depth;
    }
    // At depth 1 and a sixth of the sample rate, m is 0.5 and m * u is -1, so v = 1/3 and the
    // coefficients are 1/3, -1/3 and 1/3. The gain is 1/3 at 0 Hz and 1 at half the sample rate.
    const float v = 1.0f / (std::fabs (m * u) + 1.0f + t);
    c0 = v;
    c1 = m * u * v;
    c2 = t * v;
}

template <bool isNotch>
void UGGenFilter::update() noexcept
{
    if (isNotch)
        updateNotch (glidedPitch, smoothedDepth);
    else
        updateOnePole (glidedPitch);
}

// The memory depends on the family: the notch keeps its last two inputs, the one-pole its last
// input and last output.
template <bool isNotch>
float UGGenFilter::filter (float x) noexcept
{
    const float in = x + unitmath::denormalGuard;
    const float y = c0 * in + c1 * s1 + c2 * s2 + unitmath::denormalGuard;
    if (isNotch)
    {
        // The older input must move on before s1 is overwritten.
        s2 = s1;
        s1 = in;
    }
    else
    {
        s1 = in;
        s2 = y;
    }
    return y;
}

template <bool isNotch>
void UGGenFilter::audioRateStep() noexcept
{
    if (isNotch)
    {
        smoothDepth (*depthIn);
        depthIn += depthStride;
    }
    glide (*cutoffIn);
    cutoffIn += cutoffStride;
    // Runs after the controls have moved and before the filter, so a sample is filtered with
    // coefficients from its own control values.
    update<isNotch>();
    *output++ = lastOutput = filter<isNotch> (*signalIn);
    signalIn += signalStride;
}

template <bool isNotch>
void UGGenFilter::controlRateStep() noexcept
{
    if (countdown <= 0)
    {
        // Taken over without gliding. An audio-rate control that follows starts its glide from
        // this value.
        glidedPitch = *cutoffIn;
        if (isNotch)
            smoothedDepth = *depthIn;
        update<isNotch>();
        // The updating sample does not count down itself: an interval of 32 updates at samples 0,
        // 33, 66 and so on.
        countdown = controlInterval;
    }
    else
    {
        --countdown;
    }
    // The controls advance on the samples between updates too, so an update reads the value that
    // belongs to its own sample.
    cutoffIn += cutoffStride;
    if (isNotch)
        depthIn += depthStride;
    *output++ = lastOutput = filter<isNotch> (*signalIn);
    signalIn += signalStride;
}

template <bool isNotch>
void UGGenFilter::processFamily (int numSamples) noexcept
{
    switch (path)
    {
        case ControlPath::audioRate:
            for (int i = 0; i < numSamples; ++i)
                audioRateStep<isNotch>();
            break;
        case ControlPath::constant:
            glidedPitch = *cutoffIn;
            if (isNotch)
                smoothedDepth = *depthIn;
            update<isNotch>();
            for (int i = 0; i < numSamples; ++i)
            {
                *output++ = filter<isNotch> (*signalIn);
                signalIn += signalStride;
            }
            // The output pointer already stands behind the last sample, so this needs a slice of
            // at least one sample. prepare() reads the value for its silence test.
            lastOutput = output[-1];
            break;
        case ControlPath::controlRate:
            for (int i = 0; i < numSamples; ++i)
                controlRateStep<isNotch>();
            break;
    }
}

template <bool isNotch>
void UGGenFilter::tickAudioRate() noexcept
{
    audioRateStep<isNotch>();
}

// A constant control sets the coefficients once per slice, exactly as the
// block routine does, so a feedback loop hears the same filter.
template <bool isNotch>
void UGGenFilter::tickFirstConstant() noexcept
{
    glidedPitch = *cutoffIn;
    if (isNotch)
        smoothedDepth = *depthIn;
    update<isNotch>();
    // The remaining ticks of the slice skip the update; prepare() puts the first routine back for
    // the next slice.
    tickRoutine = tickHeldRoutine;
    tickHeld<isNotch>();
}

template <bool isNotch>
void UGGenFilter::tickHeld() noexcept
{
    *output++ = lastOutput = filter<isNotch> (*signalIn);
    signalIn += signalStride;
}

template <bool isNotch>
void UGGenFilter::tickControlRate() noexcept
{
    controlRateStep<isNotch>();
}

// Picks the control path and decides whether the output may go silent. With slices of 64 samples
// the silence count goes 64, 128, 192, so the fourth silent slice is the first that can be cut.
bool UGGenFilter::prepare() noexcept
{
    pitchToHz = engine->getPitchToFrequency();
    const float rate = engine->getSampleRate();
    if (rate != sampleRate)
    {
        sampleRate = rate;
        // Omega below half the rate depends only on the frequency, so without this the change test
        // would keep coefficients made for the old rate.
        lastOmega = noOmega;
    }
    outputs.markAudioRate (0);
    signalStride = inputs.stride (0);
    cutoffStride = inputs.stride (1);
    depthStride = inputs.stride (2);
    controlInterval = engine->getControlInterval();

    // The depth input counts only for the notch; the one-pole family never reads it.
    if (inputs.isAudioRate (1) || (notchFamily && inputs.isAudioRate (2)))
        path = ControlPath::audioRate;
    else if (cutoffStride == 0 && (! notchFamily || depthStride == 0))
        path = ControlPath::constant;
    else
        path = ControlPath::controlRate;

    // The output is not marked silent in a loop, because tick() writes its sample without looking
    // at that flag. The zeroed count makes the full tail run again after the module leaves the
    // loop.
    if (inFeedbackLoop)
    {
        silenceCount = 0;
        switch (path)
        {
            case ControlPath::audioRate: tickRoutine = tickAudioRateRoutine; break;
            case ControlPath::constant: tickRoutine = tickFirstConstantRoutine; break;
            case ControlPath::controlRate: tickRoutine = tickControlRateRoutine; break;
        }
        return true;
    }

    // Cutting the output while a slow filter still rings would click, so the
    // filter stops only once its own output has decayed as well.
    if (! inputs.isSilent (0))
        silenceCount = 0;
    else if (silenceCount <= silenceTail)
        silenceCount += engine->getSliceLength();
    else if (std::fabs (lastOutput) <= unitmath::changeThreshold)
        outputs.markSilent (0);
    return true;
}

void UGGenFilter::process (int numSamples) noexcept
{
    // A silent slice takes up one place in the output, and the inputs and filter memory stay where
    // they are.
    if (outputs.isSilent (0))
    {
        ++output;
        return;
    }
    (this->*processRoutine) (numSamples);
}

// Needs a prepare() with inFeedbackLoop set, as only that selects the routine for the current
// path.
void UGGenFilter::tick() noexcept
{
    (this->*tickRoutine)();
}
