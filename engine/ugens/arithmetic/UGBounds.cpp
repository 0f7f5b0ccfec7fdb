#include "engine/ugens/arithmetic/UGBounds.h"

#include "engine/ugens/shared/UnitMath.h"

UGBounds::UGBounds()
{
    numInputs = 1;
    numOutputs = 1;
}

void UGBounds::bindPorts()
{
    io.bind (inputs, outputs);
}

// The minimum wins every comparison it is part of, so a NaN, and with
// minimum > maximum everything not above the minimum, lands on it.
float UGBounds::clamp (float x) const noexcept
{
    if (x > minimum)
        return maximum > x ? x : maximum;
    return minimum;
}

bool UGBounds::prepare() noexcept
{
    io.followInput (inputs, outputs, inputs.isSilent (0) && minimum <= 0.0f && 0.0f <= maximum);
    return true;
}

void UGBounds::process (int numSamples) noexcept
{
    io.render (outputs, numSamples, [this] (float x) noexcept { return clamp (x); });
}

void UGBounds::tick() noexcept
{
    io.step (outputs, clamp (io.input[0]) + unitmath::denormalGuard);
}

void UGBounds::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Maximum)
        maximum = message.getFloatValue();
    else if (message.kind == EngineMessage::Minimum)
        minimum = message.getFloatValue();
}
