/*
 * Opens the input on a gate-on by adding the step to the gain for each sample until it reaches 1.
 */
#include "engine/ugens/envelopes/UGFadeIn.h"

#include "engine/ugens/envelopes/EnvelopeMath.h"

UGFadeIn::UGFadeIn()
    : LinearFade (0.0f)
{
}

void UGFadeIn::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Gate)
    {
        previousState = state;
        // A gate-off changes nothing. A gate-on when already open fades from gain 1, so the first
        // sample opens it again at full level.
        if (message.getBoolValue())
            state = fading;
    }
    else if (message.kind == EngineMessage::Attack)
    {
        fadeTime = envelope::sanitiseTime (message.getFloatValue());
    }
}

void UGFadeIn::process (int numSamples) noexcept
{
    run (numSamples,
         [this] (float x) noexcept
         {
             if (state != fading)
                 return x;
             gain += step;
             if (gain >= 1.0f)
             {
                 gain = 1.0f;
                 state = open;
             }
             return gain * x;
         });
}
