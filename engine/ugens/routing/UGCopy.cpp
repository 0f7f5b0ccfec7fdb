/*
 * Forwards one input through shared cursors: prepare passes on its state and silence, then process
 * or tick moves the samples.
 */
#include "engine/ugens/routing/UGCopy.h"

#include "engine/ugens/shared/UnitMath.h"

UGCopy::UGCopy()
{
    numInputs = 1;
    numOutputs = 1;
    holdsWhenConstant = true;
}

void UGCopy::bindPorts()
{
    io.bind (inputs, outputs);
}

bool UGCopy::prepare() noexcept
{
    io.followInput (inputs, outputs, inputs.isSilent (0));
    return true;
}

void UGCopy::process (int numSamples) noexcept
{
    io.render (outputs, numSamples, [] (float x) noexcept { return x; });
}

void UGCopy::tick() noexcept
{
    // Keeps values that decay towards zero out of the slow denormal range.
    io.step (outputs, io.input[0] + unitmath::denormalGuard);
}

void UGCopy::handleMessage (const EngineMessage&) noexcept {}
