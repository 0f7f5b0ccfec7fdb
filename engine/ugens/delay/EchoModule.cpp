/*
 * Runs a feedback echo one slice at a time. prepare caches the strides and decides whether the
 * slice is silent, then process or tick reads the ring, writes input plus scaled feedback, and
 * moves the port pointers on. Configuration, rate changes and resets go straight to the ring.
 */
#include "engine/ugens/delay/EchoModule.h"

EchoModule::EchoModule()
{
    numInputs = 3;
    numOutputs = 1;
    wantsSampleRate = true;
}

void EchoModule::bindPorts()
{
    inputs.bind (0, &input);
    inputs.bind (1, &delayTime);
    inputs.bind (2, &gain);
    outputs.bind (0, &output);
}

bool EchoModule::prepare() noexcept
{
    inputStride = inputs.stride (0);
    delayStride = inputs.stride (1);
    gainStride = inputs.stride (2);
    ring.beginSlice();
    if (! ring.hasRing())
    {
        outputs.markSilent (0);
        return true;
    }
    outputs.markAudioRate (0);
    // Once written, the ring keeps the output at audio rate even when the input falls silent, so
    // that the echoes can ring out.
    if (! inputs.isSilent (0))
        ring.markWritten();
    else if (ring.isClear())
        outputs.markSilent (0);
    return true;
}

void EchoModule::process (int numSamples) noexcept
{
    if (outputs.isSilent (0))
    {
        ++output;
        return;
    }
    // With both strides 0, one delay and gain serve the whole run. At 100 samples and gain 0.5, a
    // lone 1 returns as 1, 0.5, 0.25 after 100, 200, 300 samples.
    if (delayStride == 0 && gainStride == 0)
    {
        const float delay = delayInSamples (delayTime[0]);
        const float g = gain[0];
        for (int i = 0; i < numSamples; ++i)
            output[i] = echo (input[i * inputStride], delay, g);
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
            output[i] =
                echo (input[i * inputStride], delayInSamples (delayTime[i * delayStride]), gain[i * gainStride]);
    }
    output += numSamples;
    input += numSamples * inputStride;
    delayTime += numSamples * delayStride;
    gain += numSamples * gainStride;
}

// Inside a feedback loop a silent output must still put an exact 0 where
// the loop reads it.
void EchoModule::tick() noexcept
{
    if (! outputs.isSilent (0))
    {
        process (1);
        return;
    }
    *output++ = 0.0f;
    input += inputStride;
    delayTime += delayStride;
    gain += gainStride;
}

void EchoModule::setSampleRate (float sampleRate)
{
    ring.setSampleRate (sampleRate);
}

void EchoModule::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        value = message.getFloatValue();
}

int EchoModule::configure (const void* record)
{
    return ring.configure (record);
}

void EchoModule::reset() noexcept
{
    ring.reset();
}
