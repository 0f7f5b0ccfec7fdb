/*
 * Samples one signal on the rising edges of another. prepare marks the output silent or constant
 * where it can tell that the held value will not change, and process then writes at most one slot;
 * otherwise sampleOne runs for each sample. The held value and the previous trigger carry over
 * from block to block.
 */
#include "engine/ugens/control/UGSampleAndHold.h"

#include "engine/ugens/shared/SilentTick.h"
#include "engine/ugens/shared/UnitMath.h"

#include <cmath>

UGSampleAndHold::UGSampleAndHold()
{
    numInputs = 2;
    numOutputs = 1;
}

void UGSampleAndHold::bindPorts()
{
    inputs.bind (0, &inSignal);
    inputs.bind (1, &inTrigger);
    outputs.bind (0, &out);
}

bool UGSampleAndHold::prepare() noexcept
{
    strideSignal = inputs.stride (0);
    strideTrigger = inputs.stride (1);
    const bool heldIsZero = std::abs (held) <= unitmath::zeroThreshold;
    // A constant trigger has no rise within the slice, so the held value stands for all of it.
    if (inputs.isConstant (1))
    {
        if (heldIsZero)
            outputs.markSilent (0);
        else
            outputs.markConstant (0);
    }
    else if (inputs.isSilent (0) && heldIsZero)
        outputs.markSilent (0);
    if (inputs.isAudioRate (1) && ! inputs.isConstant (0))
        outputs.markAudioRate (0);
    return true;
}

void UGSampleAndHold::process (int numSamples) noexcept
{
    if (outputs.isSilent (0))
        outputs.skip (0);
    else if (outputs.isConstant (0))
        outputs.write (0, held);
    else
    {
        // sampleOne moves the cursors itself, hence the return before the advance below, which
        // would move them twice.
        for (int i = 0; i < numSamples; ++i)
            sampleOne();
        return;
    }
    inSignal += numSamples * strideSignal;
    inTrigger += numSamples * strideTrigger;
}

void UGSampleAndHold::tick() noexcept
{
    if (! tickSilence (outputs, inTrigger, strideTrigger))
        process (1);
}

void UGSampleAndHold::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        threshold = message.getFloatValue();
}

void UGSampleAndHold::resetHeld() noexcept
{
    held = 0.0f;
    previousTrigger = 0.0f;
}

void UGSampleAndHold::sampleOne() noexcept
{
    const float trigger = *inTrigger;
    // A trigger exactly at the threshold has not risen yet. With threshold 0, going from 0 to 0.5
    // takes the signal, and going on from 0.5 to 0.7 does not.
    if (previousTrigger <= threshold && threshold < trigger)
        held = *inSignal;
    *out++ = held;
    previousTrigger = trigger;
    inSignal += strideSignal;
    inTrigger += strideTrigger;
}
