#include "engine/ugens/envelopes/UGFadeOut.h"

#include "engine/AudioEngineImpl.h"
#include "engine/ugens/envelopes/EnvelopeMath.h"
#include "engine/ugens/shared/SilentTick.h"

UGFadeOut::UGFadeOut()
{
    numInputs = 1;
    numOutputs = 1;
}

void UGFadeOut::bindPorts()
{
    inputs.bind(0, &input);
    outputs.bind(0, &output);
}

void UGFadeOut::handleMessage(const EngineMessage& message) noexcept
{
    switch (message.kind)
    {
        case EngineMessage::VoiceManaged: voiceManaged = message.getBoolValue(); break;
        case EngineMessage::Release: fadeTime = envelope::sanitiseTime(message.getFloatValue()); break;
        case EngineMessage::Gate:
            previousState = state;
            if (message.getBoolValue())
            {
                voiceFinished = false;
                state = open;
            }
            else
            {
                state = gain > 0.0f ? fading : closed;
            }
            break;
        default: break;
    }
}

void UGFadeOut::reset() noexcept
{
    gain = 1.0f;
}

void UGFadeOut::reportVoice() noexcept
{
    if (previousState == open && state == fading)
        engine->voiceReleased(chainIndex);
    if (previousState != closed && state == closed)
    {
        voiceFinished = true;
        engine->releaseVoiceIfFinished(chainIndex);
    }
}

bool UGFadeOut::prepare() noexcept
{
    stride = inputs.stride(0);
    if (voiceManaged)
        reportVoice();
    if (state == closed)
        outputs.markSilent(0);
    previousState = state;
    step = envelope::fadeStep(engine->getSampleRate(), fadeTime);
    return true;
}

void UGFadeOut::process(int numSamples) noexcept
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
            gain -= step;
            if (gain <= 0.0f)
            {
                gain = 0.0f;
                state = closed;
            }
            *output++ = gain * x;
        }
        else
        {
            *output++ = state == open ? x : 0.0f;
        }
    }
}

// Feedback readers read the buffer itself, so a closed fade writes its zero.
void UGFadeOut::tick() noexcept
{
    if (! tickSilence(outputs, input, stride))
        process(1);
}
