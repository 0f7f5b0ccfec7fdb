/*
 * Pans one signal over two outputs with squared gain curves. prepare flags both outputs alike, so
 * process and tick need only test output 0 for silence. The two position routines smooth the
 * position sample by sample and write at offsets from the signal and output cursors, which process
 * moves once they return. The smoothed position carries over between slices.
 */
#include "engine/ugens/routing/UGPan.h"

#include "engine/ugens/shared/SilentTick.h"
#include "engine/ugens/shared/UnitMath.h"

#include <cmath>

UGPan::UGPan()
{
    numInputs = 2;
    numOutputs = 2;
}

void UGPan::bindPorts()
{
    inputs.bind (0, &inSignal);
    inputs.bind (1, &inPosition);
    outputs.bind (0, &out0);
    outputs.bind (1, &out1);
}

bool UGPan::prepare() noexcept
{
    strideSignal = inputs.stride (0);
    stridePosition = inputs.stride (1);
    if (inputs.isSilent (0))
    {
        outputs.markSilent (0);
        outputs.markSilent (1);
    }
    if ((inputs.isAudioRate (0) || inputs.isAudioRate (1)) && ! outputs.isSilent (0))
    {
        outputs.markAudioRate (0);
        outputs.markAudioRate (1);
    }
    return true;
}

void UGPan::process (int numSamples) noexcept
{
    if (outputs.isSilent (0))
    {
        outputs.skip (0);
        outputs.skip (1);
        // The position can still vary under a silent signal, so its cursor keeps up; the smoothed
        // position stands still meanwhile.
        inPosition += numSamples * stridePosition;
        return;
    }
    if (stridePosition == 0)
        processConstantPosition (numSamples);
    else
        processVaryingPosition (numSamples);
    out0 += numSamples;
    out1 += numSamples;
    inSignal += numSamples * strideSignal;
}

void UGPan::tick() noexcept
{
    if (! tickSilence (outputs, inPosition, stridePosition))
        process (1);
}

void UGPan::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        offset = message.getFloatValue();
}

float UGPan::smoothTowards (float target) noexcept
{
    // With smoothing at 0.005, the first step from 0 towards 0.5 lands near 0.0025, and later
    // steps shrink with the distance left.
    smoothedPosition += (target - smoothedPosition) * smoothing + unitmath::denormalGuard;
    return smoothedPosition;
}

void UGPan::writePanned (int i, float position) noexcept
{
    const float x = inSignal[i * strideSignal];
    const float rest = 1.0f - position;
    // At the centre, 0.5, both gains are 0.75.
    out0[i] = x * (1.0f - position * position);
    out1[i] = x * (1.0f - rest * rest);
}

void UGPan::processConstantPosition (int numSamples) noexcept
{
    const float target = unitmath::clamp01 (*inPosition + offset);
    int i = 0;
    for (; i < numSamples; ++i)
    {
        const float position = smoothTowards (target);
        // Sample i is still unwritten at the break, so the second loop starts with it.
        if (std::abs (position - target) <= unitmath::changeThreshold)
            break;
        writePanned (i, position);
    }
    // Close enough: the rest of the slice sits exactly on the target.
    for (; i < numSamples; ++i)
        writePanned (i, target);
}

void UGPan::processVaryingPosition (int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        writePanned (i, smoothTowards (unitmath::clamp01 (inPosition[i] + offset)));
    // Moved here rather than in process, since a constant position has nothing to advance.
    inPosition += numSamples;
}
