/*
 * Prepares each slice for both fades: a closed one gets a silent output, and the gain step follows
 * the current fade time.
 */
#include "engine/ugens/envelopes/LinearFade.h"

#include "engine/AudioEngineImpl.h"
#include "engine/ugens/envelopes/EnvelopeMath.h"
#include "engine/ugens/shared/SilentTick.h"

LinearFade::LinearFade (float resting)
    : gain (resting),
      restingGain (resting)
{
    numInputs = 1;
    numOutputs = 1;
}

void LinearFade::bindPorts()
{
    inputs.bind (0, &input);
    outputs.bind (0, &output);
}

bool LinearFade::prepare() noexcept
{
    stride = inputs.stride (0);
    if (state == closed)
        outputs.markSilent (0);
    // UGFadeOut::prepare must compare the two states before this makes them equal, so each change
    // is reported once.
    previousState = state;
    step = envelope::fadeStep (engine->getSampleRate(), fadeTime);
    return true;
}

void LinearFade::reset() noexcept
{
    gain = restingGain;
}

// Feedback readers read the buffer itself, so a closed fade writes its zero.
void LinearFade::tick() noexcept
{
    if (! tickSilence (outputs, input, stride))
        process (1);
}
