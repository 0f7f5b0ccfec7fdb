#include "engine/ugens/filters/UGSmoother.h"

#include "engine/ugens/shared/UnitMath.h"

#include <cmath>

UGSmoother::UGSmoother()
{
    numInputs = 1;
    numOutputs = 1;
}

void UGSmoother::bindPorts()
{
    io.bind (inputs, outputs);
}

// A constant input that is not silent leaves the output varying: it still
// glides towards that value.
bool UGSmoother::prepare() noexcept
{
    io.stride = inputs.stride (0);
    if (inputs.isSilent (0) && std::abs (lastOutput) <= unitmath::changeThreshold)
        outputs.markSilent (0);
    else if (inputs.isAudioRate (0))
        outputs.markAudioRate (0);
    return true;
}

void UGSmoother::process (int numSamples) noexcept
{
    if (outputs.isSilent (0))
    {
        ++io.output;
        return;
    }
    float y = state;
    for (int i = 0; i < numSamples; ++i)
    {
        y = next (y, io.input[i * io.stride]);
        io.output[i] = y;
    }
    state = lastOutput = y;
    io.output += numSamples;
    io.input += numSamples * io.stride;
}

// The state moves on whatever the flags say; only the sample a silent
// output writes is an exact 0.
void UGSmoother::tick() noexcept
{
    state = lastOutput = next (state, io.input[0]);
    io.step (outputs, state);
}

void UGSmoother::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::SmoothingTime)
        coefficient = message.getFloatValue();
}

void UGSmoother::reset() noexcept
{
    state = 0.0f;
    lastOutput = 0.0f;
}
