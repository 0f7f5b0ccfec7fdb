#include "engine/ugens/arithmetic/UGBounds.h"

#include "engine/ugens/shared/UnitMath.h"

UGBounds::UGBounds()
{
    numInputs = 1;
    numOutputs = 1;
    holdsWhenConstant = true;
}

void UGBounds::bindPorts()
{
    io.bind (inputs, outputs);
}

// The minimum wins every comparison it is part of, so a NaN, and with
// minimum > maximum everything not above the minimum, lands on it.
float UGBounds::clamp (float x, float lower, float upper) noexcept
{
    if (x > lower)
        return upper > x ? x : upper;
    return lower;
}

bool UGBounds::prepare() noexcept
{
    io.followInput (inputs, outputs, inputs.isSilent (0) && minimum <= 0.0f && 0.0f <= maximum);
    return true;
}

// The bounds as locals: were they read through `this`, every sample written
// might have changed them, and the loop could not run several at a time.
void UGBounds::process (int numSamples) noexcept
{
    const float lower = minimum;
    const float upper = maximum;
    io.render (outputs, numSamples, [lower, upper] (float x) noexcept { return clamp (x, lower, upper); });
}

void UGBounds::tick() noexcept
{
    io.step (outputs, clamp (io.input[0], minimum, maximum) + unitmath::denormalGuard);
}

void UGBounds::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Maximum)
        maximum = message.getFloatValue();
    else if (message.kind == EngineMessage::Minimum)
        minimum = message.getFloatValue();
}
