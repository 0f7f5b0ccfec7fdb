/*
 * Turns a pitch into a phase increment and runs a phase that a falling sync signal restarts. In
 * each slice prepare reads the strides and, in a feedback loop, picks the tick routine; then
 * process renders the slice or tick makes one sample at a time. Both paths keep one order:
 * increment, sync, write the phase, advance it. The phase, last sync value and cached pitch carry
 * over from slice to slice.
 */
#include "engine/ugens/oscillators/UGPhasorTuned.h"

#include "engine/AudioEngineImpl.h"
#include "engine/ugens/oscillators/PhasorMath.h"

#include <cmath>

UGPhasorTuned::UGPhasorTuned()
{
    numInputs = 2;
    numOutputs = 2;
    wantsBlockCalls = true;
    wantsSampleRate = true;
}

void UGPhasorTuned::bindPorts()
{
    inputs.bind (0, &pitchIn);
    inputs.bind (1, &syncIn);
    outputs.bind (0, &phaseOut);
    outputs.bind (1, &incrementOut);
}

int UGPhasorTuned::beginBlock() noexcept
{
    pitchToHz = engine->getPitchToFrequency();
    return 1;
}

void UGPhasorTuned::setSampleRate (float sampleRate)
{
    inverseSampleRate = 1.0f / sampleRate;
    // Forces a new conversion: the cached increment belongs to the old rate, and a pitch further
    // than the threshold from -100 recomputes it.
    lastPitch = -100.0f;
}

void UGPhasorTuned::reset() noexcept
{
    phase = 0.5f;
}

// A pitch that maps to no finite frequency (NaN) gives increment 0, so the
// phase holds instead of turning NaN for good.
void UGPhasorTuned::updateIncrement (float pitch) noexcept
{
    // A NaN pitch fails this comparison, so the previous increment stays in use.
    if (std::fabs (lastPitch - pitch) > phasor::changeThreshold)
    {
        lastPitch = pitch;
        const float raw = pitchToHz (pitch) * inverseSampleRate;
        increment = raw >= 0.0f ? phasor::clampIncrement (raw) : 0.0f;
    }
}

void UGPhasorTuned::applySync (float sync) noexcept
{
    // Only a fall counts: from 0.98 to 0.03 the phase becomes 0.03, and that same sample outputs
    // it. Equal or rising values leave the phase running.
    if (previousSync > sync)
        phase = sync;
    previousSync = sync;
}

bool UGPhasorTuned::prepare() noexcept
{
    pitchStride = inputs.stride (0);
    syncStride = inputs.stride (1);
    const bool constantPitch = pitchStride == 0;
    const bool constantSync = syncStride == 0;
    if (constantPitch)
        outputs.markConstant (1);
    if (inFeedbackLoop)
    {
        // A constant pitch needs its increment worked out once per slice, so its first tick has a
        // routine of its own.
        if (constantPitch)
            tickRoutine = constantSync ? &UGPhasorTuned::tickFirstConstantPitch
                                       : &UGPhasorTuned::tickFirstConstantPitchVaryingSync;
        else
            tickRoutine = constantSync ? &UGPhasorTuned::tickWith<true, false> : &UGPhasorTuned::tickWith<true, true>;
    }
    outputs.markAudioRate (0);
    return true;
}

template <bool varyingPitch, bool varyingSync>
void UGPhasorTuned::render (int numSamples) noexcept
{
    if (! varyingPitch)
    {
        // One value serves the whole slice, since prepare has flagged output 1 constant.
        updateIncrement (*pitchIn);
        *incrementOut++ = increment;
    }
    for (int i = 0; i < numSamples; ++i)
    {
        if (varyingPitch)
        {
            updateIncrement (*pitchIn);
            pitchIn += pitchStride;
            *incrementOut++ = increment;
        }
        if (varyingSync)
        {
            applySync (*syncIn);
            syncIn += syncStride;
        }
        *phaseOut++ = phase;
        phase = phasor::advance (phase, increment);
    }
    // A constant sync does not restart the phase, but its value is kept for the next varying slice
    // to compare with.
    if (! varyingSync)
        previousSync = *syncIn;
}

void UGPhasorTuned::process (int numSamples) noexcept
{
    if (pitchStride == 0)
    {
        if (syncStride == 0)
            render<false, false> (numSamples);
        else
            render<false, true> (numSamples);
    }
    else if (syncStride == 0)
    {
        render<true, false> (numSamples);
    }
    else
    {
        render<true, true> (numSamples);
    }
}

void UGPhasorTuned::tick() noexcept
{
    (this->*tickRoutine)();
}

// After the first tick of a slice a constant pitch keeps its increment, so
// the remaining ticks behave as with a varying pitch that does not move:
// each writes the held increment and skips the rule.
template <bool varyingPitch, bool varyingSync>
void UGPhasorTuned::tickWith() noexcept
{
    if (varyingPitch)
    {
        updateIncrement (*pitchIn);
        pitchIn += pitchStride;
    }
    *incrementOut++ = increment;
    if (varyingSync)
    {
        applySync (*syncIn);
        syncIn += syncStride;
    }
    else
    {
        previousSync = *syncIn;
    }
    *phaseOut++ = phase;
    phase = phasor::advance (phase, increment);
}

void UGPhasorTuned::tickFirstConstantPitch() noexcept
{
    updateIncrement (*pitchIn);
    // Replaces itself before running the common tick, so later ticks skip the conversion until
    // prepare selects this routine again.
    tickRoutine = &UGPhasorTuned::tickWith<false, false>;
    tickWith<false, false>();
}

void UGPhasorTuned::tickFirstConstantPitchVaryingSync() noexcept
{
    updateIncrement (*pitchIn);
    tickRoutine = &UGPhasorTuned::tickWith<false, true>;
    tickWith<false, true>();
}
