/*
 * Passes or fades its input as the gate directs, and reports the voice's progress from prepare.
 * The gate sets the state, process closes it when the gain runs out, and the next prepare tells
 * the engine.
 */
#include "engine/ugens/envelopes/UGFadeOut.h"

#include "engine/AudioEngineImpl.h"
#include "engine/ugens/envelopes/EnvelopeMath.h"

UGFadeOut::UGFadeOut()
    : LinearFade (1.0f)
{
}

void UGFadeOut::handleMessage (const EngineMessage& message) noexcept
{
    switch (message.kind)
    {
        case EngineMessage::VoiceManaged: voiceManaged = message.getBoolValue(); break;
        case EngineMessage::Release: fadeTime = envelope::sanitiseTime (message.getFloatValue()); break;
        case EngineMessage::Gate:
            previousState = state;
            if (message.getBoolValue())
            {
                voiceFinished = false;
                state = open;
            }
            else
            {
                // The fade goes on from the gain the last one left; at 0 there is nothing to fade.
                state = gain > 0.0f ? fading : closed;
            }
            break;
        default: break;
    }
}

void UGFadeOut::reportVoice() noexcept
{
    if (previousState == open && state == fading)
        engine->voiceReleased (chainIndex);
    if (previousState != closed && state == closed)
    {
        voiceFinished = true;
        engine->releaseVoiceIfFinished (chainIndex);
    }
}

bool UGFadeOut::prepare() noexcept
{
    // Must come before LinearFade::prepare, which overwrites previousState.
    if (voiceManaged)
        reportVoice();
    return LinearFade::prepare();
}

void UGFadeOut::process (int numSamples) noexcept
{
    run (numSamples,
         [this] (float x) noexcept
         {
             if (state != fading)
                 return state == open ? x : 0.0f;
             gain -= step;
             // With a step of 0.25 the gains are 0.75, 0.5, 0.25 and 0; later samples of the slice
             // are written as 0.
             if (gain <= 0.0f)
             {
                 gain = 0.0f;
                 state = closed;
             }
             return gain * x;
         });
}
