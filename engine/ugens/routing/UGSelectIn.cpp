#include "engine/ugens/routing/UGSelectIn.h"

#include "engine/ugens/shared/SilentTick.h"

UGSelectIn::UGSelectIn()
{
    numInputs = 3;
    numOutputs = 1;
}

void UGSelectIn::bindPorts()
{
    inputs.bind (0, &inA);
    inputs.bind (1, &inB);
    inputs.bind (2, &inSelector);
    outputs.bind (0, &out);
}

bool UGSelectIn::prepare() noexcept
{
    strideA = inputs.stride (0);
    strideB = inputs.stride (1);
    strideSelector = inputs.stride (2);
    bConnected = inputs.isConnected (1);
    if (inputs.isSilent (0) && bConnected && inputs.isSilent (1))
        outputs.markSilent (0);
    else if (inputs.isConstant (0) && inputs.isConstant (1) && inputs.isConstant (2))
        outputs.markConstant (0);
    if (inputs.isAudioRate (0))
        outputs.markAudioRate (0);
    return true;
}

float UGSelectIn::pick (float a, float b, float selector) const noexcept
{
    if (selectsA (selector))
        return a;
    return bConnected ? b : bValue;
}

void UGSelectIn::process (int numSamples) noexcept
{
    if (outputs.isSilent (0))
        outputs.skip (0);
    else if (outputs.isConstant (0))
        outputs.write (0, pick (*inA, *inB, *inSelector));
    else if (strideSelector == 0)
        processConstantSelector (numSamples);
    else
        processAudioRateSelector (numSamples);
    inA += numSamples * strideA;
    inB += numSamples * strideB;
    inSelector += numSamples * strideSelector;
}

void UGSelectIn::processConstantSelector (int numSamples) noexcept
{
    const bool takeA = selectsA (*inSelector);
    const float* const source = takeA ? inA : inB;
    const int stride = takeA ? strideA : strideB;
    if (takeA || bConnected)
        for (int i = 0; i < numSamples; ++i)
            out[i] = source[i * stride];
    else
        for (int i = 0; i < numSamples; ++i)
            out[i] = bValue;
    out += numSamples;
}

// One loop per kind of source (samples or a single value), so that each
// reads contiguous memory and the compiler can pick several samples at once.
void UGSelectIn::processAudioRateSelector (int numSamples) noexcept
{
    float* const o = out;
    const float* const selector = inSelector;
    const auto select = [o, selector, numSamples] (auto a, auto b) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            o[i] = selectsA (selector[i]) ? a (i) : b (i);
    };
    const auto samplesOf = [] (const float* source) noexcept
    { return [source] (int i) noexcept { return source[i]; }; };
    const auto valueOf = [] (float value) noexcept { return [value] (int) noexcept { return value; }; };

    const bool bMoves = bConnected && strideB != 0;
    const float b = bConnected ? *inB : bValue;
    if (strideA != 0 && bMoves)
        select (samplesOf (inA), samplesOf (inB));
    else if (strideA != 0)
        select (samplesOf (inA), valueOf (b));
    else if (bMoves)
        select (valueOf (*inA), samplesOf (inB));
    else
        select (valueOf (*inA), valueOf (b));
    out += numSamples;
}

void UGSelectIn::tick() noexcept
{
    if (! tickSilence (outputs, inSelector, strideSelector))
        process (1);
}

void UGSelectIn::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        bValue = message.getFloatValue();
}
