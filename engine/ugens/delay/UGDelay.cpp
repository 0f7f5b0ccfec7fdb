#include "engine/ugens/delay/UGDelay.h"

#include "engine/ugens/shared/UnitMath.h"

UGDelay::UGDelay()
{
    numInputs = 2;
    numOutputs = 1;
    wantsSampleRate = true;
    useSampleStep (stepFor<UGDelay, &UGDelay::tickSilent>());
}

void UGDelay::bindPorts()
{
    inputs.bind (0, &input);
    inputs.bind (1, &delayTime);
    outputs.bind (0, &output);
}

bool UGDelay::prepare() noexcept
{
    inputStride = inputs.stride (0);
    delayStride = inputs.stride (1);
    ring.beginSlice();
    if (! ring.hasRing())
    {
        outputs.markSilent (0);
        useSampleStep (stepFor<UGDelay, &UGDelay::tickSilent>());
        return true;
    }
    outputs.markAudioRate (0);
    ring.markWritten();
    useSampleStep (ringSteps[inputStride][delayStride]);
    return true;
}

void UGDelay::process (int numSamples) noexcept
{
    if (outputs.isSilent (0))
    {
        ++output;
        return;
    }
    if (delayStride == 0)
    {
        const float delay = delayInSamples (delayTime[0]);
        for (int i = 0; i < numSamples; ++i)
        {
            ring.write (input[i * inputStride]);
            output[i] = ring.read (delay);
            ring.advance();
        }
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            ring.write (input[i * inputStride]);
            output[i] = ring.read (delayInSamples (delayTime[i]));
            ring.advance();
        }
    }
    output += numSamples;
    input += numSamples * inputStride;
    delayTime += numSamples * delayStride;
}

void UGDelay::tick() noexcept
{
    getSampleStep() (*this);
}

// Without a ring the loop still needs a sample: an exact 0.
void UGDelay::tickSilent() noexcept
{
    *output++ = 0.0f;
    input += inputStride;
    delayTime += delayStride;
}

template <bool inputMoves, bool timeMoves>
void UGDelay::tickRing() noexcept
{
    ring.write (*input);
    *output++ = ring.read (delayInSamples (*delayTime)) + unitmath::denormalGuard;
    ring.advance();
    if (inputMoves)
        ++input;
    if (timeMoves)
        ++delayTime;
}

const Module::SampleStep UGDelay::ringSteps[2][2] = {
    { stepFor<UGDelay, &UGDelay::tickRing<false, false>>(), stepFor<UGDelay, &UGDelay::tickRing<false, true>>() },
    { stepFor<UGDelay, &UGDelay::tickRing<true, false>>(), stepFor<UGDelay, &UGDelay::tickRing<true, true>>() },
};

void UGDelay::setSampleRate (float sampleRate)
{
    ring.setSampleRate (sampleRate);
}

void UGDelay::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        value = message.getFloatValue();
}

int UGDelay::configure (const void* record)
{
    return ring.configure (record);
}

void UGDelay::reset() noexcept
{
    ring.reset();
}
