/*
 * Folds a signal into the range of a divisor. prepare picks a silent, constant or varying routine
 * from the input's flags, and process calls it; the first two move the output by one slot, the
 * last by the whole block. tick does one sample without the routine, but relies on the stride
 * prepare stored.
 */
#include "engine/ugens/arithmetic/UGWrap.h"

UGWrap::UGWrap() noexcept
{
    numInputs = 1;
    numOutputs = 1;
}

void UGWrap::bindPorts()
{
    inputs.bind (0, &input);
    outputs.bind (0, &output);
}

float UGWrap::wrap (float x, float b) noexcept
{
    const float quotient = x / b;
    // A quotient outside the int range (zero divisor, NaN, a huge input) has
    // no defined truncation; taking 0 passes x through, as a zero divisor must.
    const bool representable = quotient > -2147483648.0f && quotient < 2147483648.0f;
    // The cast truncates towards zero, so negative inputs need the correction below. With b = 1, x
    // = 2.25 leaves 0.25 at once, while x = -0.25 has whole = 0, stays -0.25 and becomes 0.75 when
    // b is added.
    const float whole = representable ? static_cast<float> (static_cast<int> (quotient)) : 0.0f;
    float y = x - b * whole;
    if (! (x * b >= 0.0f))
        y += b;
    return y;
}

bool UGWrap::prepare() noexcept
{
    stride = inputs.stride (0);
    if (inputs.isSilent (0))
    {
        outputs.markSilent (0);
        routine = &UGWrap::processSilent;
    }
    else if (inputs.isConstant (0))
    {
        outputs.markConstant (0);
        routine = &UGWrap::processConstant;
    }
    else
    {
        routine = &UGWrap::processVarying;
    }
    if (inputs.isAudioRate (0))
        outputs.markAudioRate (0);
    return true;
}

void UGWrap::process (int numSamples) noexcept
{
    (this->*routine) (numSamples);
}

void UGWrap::processSilent (int) noexcept
{
    ++output;
}

void UGWrap::processConstant (int) noexcept
{
    *output++ = wrap (*input, divisor);
}

void UGWrap::processVarying (int numSamples) noexcept
{
    const float b = divisor;
#pragma GCC unroll 16
    for (int i = 0; i < numSamples; ++i)
        output[i] = wrap (input[i], b);
    output += numSamples;
    input += numSamples;
}

void UGWrap::tick() noexcept
{
    *output++ = wrap (*input, divisor);
    // Uses the stride, so a constant input with stride 0 is read again at the same place.
    input += stride;
}

void UGWrap::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        divisor = message.getFloatValue();
}
