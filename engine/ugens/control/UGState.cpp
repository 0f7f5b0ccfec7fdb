/*
 * Publishes the engine's transport as five outputs. prepare takes a snapshot once per slice,
 * steers the two ramps and marks the steady outputs constant; process then writes from that
 * snapshot, so a slice never sees a transport change halfway.
 */
#include "engine/ugens/control/UGState.h"

#include "engine/AudioEngineImpl.h"

UGState::UGState()
{
    numOutputs = numStateOutputs;
}

void UGState::bindPorts()
{
    for (int i = 0; i < numStateOutputs; ++i)
        outputs.bind (i, &out[i]);
}

bool UGState::prepare() noexcept
{
    const EngineTransport& transport = engine->getTransport();
    tempo = transport.tempo;
    // tempo / 15 is the number of sixteenths per second: 120 BPM gives 8, and so 125 ms each.
    sixteenthMs = 1000.0f / (tempo / 15.0f);
    playing = transport.playing ? 1.0f : 0.0f;
    recording = transport.recording ? 1.0f : 0.0f;
    sampleRate = engine->getSampleRate();

    // reset only leaves a request, carried out here once the fresh tempo is known. It precedes
    // aimAt, which then finds the ramps at their targets and starts no glide.
    if (resetPending)
    {
        tempoRamp.jumpTo (tempo);
        sixteenthRamp.jumpTo (sixteenthMs);
        resetPending = false;
    }
    if (ramping)
    {
        tempoRamp.aimAt (tempo);
        if (tempoRamp.isIdle())
            outputs.markConstant (0);
        sixteenthRamp.aimAt (sixteenthMs);
        if (sixteenthRamp.isIdle())
            outputs.markConstant (1);
    }
    else
    {
        outputs.markConstant (0);
        outputs.markConstant (1);
    }
    for (int i = 2; i < numStateOutputs; ++i)
        outputs.markConstant (i);
    return true;
}

void UGState::writeGliding (int output, float value, LinearRamp& ramp, int numSamples) noexcept
{
    // A constant output takes the exact value and not the ramp's, which may have stopped slightly
    // short of it.
    if (outputs.isConstant (output))
    {
        outputs.write (output, value);
        return;
    }
    // A ramp that lands within the block repeats its target for the remaining samples.
    for (int i = 0; i < numSamples; ++i)
        out[output][i] = ramp.next();
    out[output] += numSamples;
}

void UGState::process (int numSamples) noexcept
{
    writeGliding (0, tempo, tempoRamp, numSamples);
    writeGliding (1, sixteenthMs, sixteenthRamp, numSamples);
    outputs.write (2, playing);
    outputs.write (3, recording);
    outputs.write (4, sampleRate);
}

void UGState::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind != EngineMessage::SmoothingTime)
        return;
    ramping = true;
    tempoRamp.setRate (message.getFloatValue());
    sixteenthRamp.setRate (message.getFloatValue());
}

void UGState::reset() noexcept
{
    resetPending = true;
}
