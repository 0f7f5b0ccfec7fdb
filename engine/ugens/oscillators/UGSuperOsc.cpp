/*
 * Converts pitch to a clamped phase increment and steps a SuperOscWaveform with it, one sample at
 * a time. In each slice prepare picks a process and a tick routine from tables by shape, sync and,
 * for process, pitch rate; both pointers are null until it has run. All the routines end in
 * renderSample, which writes the audio and sync outputs. A new shape or sample rate only sets a
 * flag, and the waveform restarts when the next selected routine acts on it.
 */
#include "engine/ugens/oscillators/UGSuperOsc.h"

#include "engine/AudioEngineImpl.h"

#include <cmath>

namespace
{
// A varying control-rate pitch is followed once per this many samples.
constexpr int pitchRun = 24;
// Bounds in cycles per sample: at 48000 Hz they stand for 0.48 Hz and 24000 Hz, half the sample
// rate.
constexpr float minIncrement = 0.00001f;
constexpr float maxIncrement = 0.5f;
} // namespace

UGSuperOsc::UGSuperOsc() noexcept
{
    numInputs = 3;
    numOutputs = 2;
    wantsSampleRate = true;
}

void UGSuperOsc::bindPorts()
{
    inputs.bind (0, &pitchIn);
    inputs.bind (1, &syncIn);
    inputs.bind (2, &widthIn);
    outputs.bind (0, &audioOut);
    outputs.bind (1, &syncOut);
}

void UGSuperOsc::setSampleRate (float rate)
{
    sampleRate = rate;
    restartPending = true;
    // The cached increment was divided by the old rate; a pitch far outside the usual range makes
    // the next call convert again.
    cachedPitch = -9999.999f;
    cachedIncrement = 0.000001f;
}

void UGSuperOsc::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind != EngineMessage::Shape)
        return;
    // The number is stored unchecked; shapeIndex limits it whenever a table is indexed. Even an
    // unchanged shape causes a restart.
    shape = message.getIntValue();
    restartPending = true;
}

// A number outside the known shapes plays as sine, so a raw message value never indexes the
// routine tables.
int UGSuperOsc::shapeIndex() const noexcept
{
    return shape >= SuperOscWaveform::sawtooth && shape <= SuperOscWaveform::triangle ? shape : SuperOscWaveform::sine;
}

float UGSuperOsc::increment (float pitch) noexcept
{
    // NaN never matches, so a NaN pitch is converted each time and lands on
    // the minimum increment below.
    if (std::fabs (pitch - cachedPitch) <= 0.00004f)
        return cachedIncrement;
    // The cache moves only on a conversion, so a slow drift adds up against the last converted
    // pitch until it passes the tolerance, instead of being missed sample by sample.
    cachedPitch = pitch;
    const float q = pitchFunction (pitch) / sampleRate;
    cachedIncrement = ! (q > minIncrement) ? minIncrement : (q >= maxIncrement ? maxIncrement : q);
    return cachedIncrement;
}

bool UGSuperOsc::prepare() noexcept
{
    outputs.markAudioRate (0);
    pitchStride = inputs.stride (0);
    syncStride = inputs.stride (1);
    widthStride = inputs.stride (2);
    pitchConstant = inputs.isConstant (0);
    // Only a varying control-rate pitch carries a run across slices. In the other cases the rest
    // of the run is dropped, so that a later run starts from a fresh pitch and not from an old
    // increment.
    if (pitchConstant || inputs.isAudioRate (0) || inFeedbackLoop)
        runLeft = 0;
    // Both routines are kept valid: the engine ticks the module inside a
    // feedback loop and calls process otherwise.
    const int s = shapeIndex();
    tickRoutine = restartPending ? restartTickRoutines[s] : steadyTickRoutine();
    // A constant sync input selects the variant without sync, which does not read the input at
    // all.
    processRoutine = processRoutines[s][inputs.isAudioRate (0) ? 1 : 0][inputs.isConstant (1) ? 0 : 1];
    return true;
}

UGSuperOsc::TickRoutine UGSuperOsc::steadyTickRoutine() const noexcept
{
    return steadyTickRoutines[shapeIndex()][inputs.isConstant (1) ? 0 : 1];
}

void UGSuperOsc::process (int numSamples) noexcept
{
    // Must come before the routine, because increment calls this pointer and it starts out null.
    pitchFunction = engine->getPitchToFrequency();
    (this->*processRoutine) (numSamples);
}

void UGSuperOsc::tick() noexcept
{
    pitchFunction = engine->getPitchToFrequency();
    (this->*tickRoutine)();
}

template <int Shape>
void UGSuperOsc::restartIfPending (float inc, bool fromTick) noexcept
{
    if (! restartPending)
        return;
    restartPending = false;
    // A tick restart has no width sample to spare: its first cycle is square.
    waveform.restart (Shape, inc, fromTick ? 0.5f : *widthIn);
}

template <int Shape, bool Sync>
void UGSuperOsc::renderSample (float inc) noexcept
{
    using W = SuperOscWaveform;
    const float s = Sync ? *syncIn : 0.0f;
    const bool event = Sync && s >= W::syncThreshold;
    // On a sync event this value goes out unchanged, which passes the event on to the sync output;
    // only the step calls are handed the variable.
    float sync = s;
    float out;
    if constexpr (Shape == W::sine)
        out = event ? waveform.sineSync (inc, s) : waveform.sineStep (inc, sync);
    else if constexpr (Shape == W::sawtooth)
        out = waveform.frame (event ? waveform.sawtoothSync (inc, s) : waveform.sawtoothStep (inc, sync));
    else if constexpr (Shape == W::pulse)
        out = waveform.frame (event ? waveform.pulseSync (inc, *widthIn, s) : waveform.pulseStep (inc, *widthIn, sync));
    else
        out = waveform.frame (event ? waveform.triangleSync (inc, s) : waveform.triangleStep (inc, sync));
    *audioOut++ = out;
    *syncOut++ = sync;
    if constexpr (Sync)
        syncIn += syncStride;
    // The other shapes take no width per sample, so their cursor stays where it is.
    if constexpr (Shape == W::pulse)
        widthIn += widthStride;
}

// A varying control-rate pitch is read once every 24 samples. The runs are
// counted across calls, so that where the blocks and slices fall does not
// change the output.
template <int Shape, bool Sync>
void UGSuperOsc::processByRuns (int numSamples) noexcept
{
    if (restartPending)
    {
        restartIfPending<Shape> (increment (*pitchIn), false);
        // Ends the run in progress, so the restarted waveform takes its increment from the current
        // pitch.
        runLeft = 0;
    }
    if (pitchConstant)
    {
        const float inc = increment (*pitchIn);
        for (int i = 0; i < numSamples; ++i)
            renderSample<Shape, Sync> (inc);
        return;
    }
    for (int i = 0; i < numSamples; ++i)
    {
        // With slices of 16 samples, the first leaves 8 of its run of 24; the second plays those 8
        // with the held increment and reads the pitch again at its sample 8.
        if (runLeft == 0)
        {
            runIncrement = increment (*pitchIn);
            runLeft = pitchRun;
        }
        --runLeft;
        // Moves on every sample, though it is read only when a run starts, so that it then points
        // at the current sample.
        pitchIn += pitchStride;
        renderSample<Shape, Sync> (runIncrement);
    }
}

template <int Shape, bool Sync>
void UGSuperOsc::processPerSample (int numSamples) noexcept
{
    // The loop asks for the same first pitch again, which the cache normally answers.
    restartIfPending<Shape> (increment (*pitchIn), false);
    for (int i = 0; i < numSamples; ++i)
    {
        const float inc = increment (*pitchIn);
        pitchIn += pitchStride;
        renderSample<Shape, Sync> (inc);
    }
}

template <int Shape, bool Sync>
void UGSuperOsc::tickSteady() noexcept
{
    // Ticks read the pitch every sample and do not count runs.
    const float inc = increment (*pitchIn);
    pitchIn += pitchStride;
    renderSample<Shape, Sync> (inc);
}

template <int Shape>
void UGSuperOsc::tickRestart() noexcept
{
    restartIfPending<Shape> (increment (*pitchIn), true);
    // The restart is needed once, so the steady routine takes over and also renders this tick's
    // sample, which keeps the outputs at one sample per tick.
    tickRoutine = steadyTickRoutine();
    (this->*tickRoutine)();
}

// [shape][pitch per sample][sync]
const UGSuperOsc::ProcessRoutine UGSuperOsc::processRoutines[4][2][2] = {
    { { &UGSuperOsc::processByRuns<0, false>, &UGSuperOsc::processByRuns<0, true> },
      { &UGSuperOsc::processPerSample<0, false>, &UGSuperOsc::processPerSample<0, true> } },
    { { &UGSuperOsc::processByRuns<1, false>, &UGSuperOsc::processByRuns<1, true> },
      { &UGSuperOsc::processPerSample<1, false>, &UGSuperOsc::processPerSample<1, true> } },
    { { &UGSuperOsc::processByRuns<2, false>, &UGSuperOsc::processByRuns<2, true> },
      { &UGSuperOsc::processPerSample<2, false>, &UGSuperOsc::processPerSample<2, true> } },
    { { &UGSuperOsc::processByRuns<3, false>, &UGSuperOsc::processByRuns<3, true> },
      { &UGSuperOsc::processPerSample<3, false>, &UGSuperOsc::processPerSample<3, true> } },
};

// [shape][sync]
const UGSuperOsc::TickRoutine UGSuperOsc::steadyTickRoutines[4][2] = {
    { &UGSuperOsc::tickSteady<0, false>, &UGSuperOsc::tickSteady<0, true> },
    { &UGSuperOsc::tickSteady<1, false>, &UGSuperOsc::tickSteady<1, true> },
    { &UGSuperOsc::tickSteady<2, false>, &UGSuperOsc::tickSteady<2, true> },
    { &UGSuperOsc::tickSteady<3, false>, &UGSuperOsc::tickSteady<3, true> },
};

// Indexed by shape alone, as the sync variant is chosen when the restart hands over to the steady
// routine.
const UGSuperOsc::TickRoutine UGSuperOsc::restartTickRoutines[4] = {
    &UGSuperOsc::tickRestart<0>,
    &UGSuperOsc::tickRestart<1>,
    &UGSuperOsc::tickRestart<2>,
    &UGSuperOsc::tickRestart<3>,
};
