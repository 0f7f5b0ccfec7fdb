/*
 * Chooses per sample between input A and input B, with a stored value standing in for B when it is
 * unconnected. prepare caches the strides and flags the output, and process picks its path from
 * them, so prepare must run first.
 */
#include "engine/ugens/UGSelectIn.h"

#include "engine/ugens/SilentTick.h"

UGSelectIn::UGSelectIn()
{
    numInputs = 3;
    numOutputs = 1;
}

void UGSelectIn::bindPorts()
{
    inputs.bind(0, &inA);
    inputs.bind(1, &inB);
    inputs.bind(2, &inSelector);
    outputs.bind(0, &out);
}

bool UGSelectIn::prepare() noexcept
{
    strideA = inputs.stride(0);
    strideB = inputs.stride(1);
    strideSelector = inputs.stride(2);
    bConnected = inputs.isConnected(1);
    // An unconnected B yields bValue, which may not be zero, so only a connected, silent B lets
    // the output be silent.
    if (inputs.isSilent(0) && bConnected && inputs.isSilent(1))
        outputs.markSilent(0);
    else if (inputs.isConstant(0) && inputs.isConstant(1) && inputs.isConstant(2))
        outputs.markConstant(0);
    if (inputs.isAudioRate(0))
        outputs.markAudioRate(0);
    return true;
}

float UGSelectIn::pick(float a, float b, float selector) const noexcept
{
    if (selectsA(selector))
        return a;
    return bConnected ? b : bValue;
}

void UGSelectIn::process(int numSamples) noexcept
{
    if (outputs.isSilent(0))
        outputs.skip(0);
    else if (outputs.isConstant(0))
        outputs.write(0, pick(*inA, *inB, *inSelector));
    else if (strideSelector == 0)
        processConstantSelector(numSamples);
    else
    {
        for (int i = 0; i < numSamples; ++i)
            out[i] = pick(inA[i * strideA], inB[i * strideB], inSelector[i]);
        out += numSamples;
    }
    // The inputs advance on every path, even when the output was skipped or written once, so their
    // cursors stay in step with the slice.
    inA += numSamples * strideA;
    inB += numSamples * strideB;
    inSelector += numSamples * strideSelector;
}

// One selector decision holds for the whole run, and a source stride of 0 repeats its first
// sample. Only out moves here; process moves the inputs afterwards.
void UGSelectIn::processConstantSelector(int numSamples) noexcept
{
    const bool takeA = selectsA(*inSelector);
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

void UGSelectIn::tick() noexcept
{
    if (! tickSilence(outputs, inSelector, strideSelector))
        process(1);
}

void UGSelectIn::handleMessage(const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        bValue = message.getFloatValue();
}
