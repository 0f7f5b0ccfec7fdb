#include "engine/ugens/envelopes/UGFadeIn.h"

#include "engine/AudioEngineImpl.h"
#include "engine/ugens/envelopes/EnvelopeMath.h"
#include "engine/ugens/shared/SilentTick.h"

UGFadeIn::UGFadeIn()
{
    numInputs = 1;
    numOutputs = 1;
}

void UGFadeIn::bindPorts()
{
    inputs.bind(0, &input);
    outputs.bind(0, &output);
}

void UGFadeIn::handleMessage(const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Gate)
    {
        previousState = state;
        if (message.getBoolValue())
            state = fading;
    }
    else if (message.kind == EngineMessage::Attack)
    {
        fadeTime = envelope::sanitiseTime(message.getFloatValue());
    }
}

void UGFadeIn::reset() noexcept
{
    gain = 0.0f;
}

bool UGFadeIn::prepare() noexcept
{
    stride = inputs.stride(0);
    if (state == closed)
        outputs.markSilent(0);
    previousState = state;
    step = envelope::fadeStep(engine->getSampleRate(), fadeTime);
    return true;
}

void UGFadeIn::process(int numSamples) noexcept
{
    if (outputs.isSilent(0))
    {
        ++output;
        input += numSamples * stride;
        return;
    }
    for (int i = 0; i < numSamples; ++i)
    {
        const float x = *input;
        input += stride;
        if (state == fading)
        {
            gain += step;
            if (gain >= 1.0f)
            {
                gain = 1.0f;
                state = open;
            }
            *output++ = gain * x;
        }
        else
        {
            *output++ = x;
        }
    }
}

// Feedback readers read the buffer itself, so a closed fade writes its zero.
void UGFadeIn::tick() noexcept
{
    if (! tickSilence(outputs, input, stride))
        process(1);
}
