/*
 * Turns a frequency input into a phase ramp and the increment that drives it. For each slice
 * prepare reads the input's flags and picks the tick routine, after which either process or the
 * ticks write the samples. Both paths share the phase and the cached increment, which
 * updateIncrement recomputes only when the frequency has moved far enough.
 */
#include "engine/ugens/oscillators/UGPhasorHz.h"

#include "engine/ugens/oscillators/PhasorMath.h"

#include <cmath>

UGPhasorHz::UGPhasorHz()
{
    numInputs = 1;
    numOutputs = 2;
    wantsSampleRate = true;
}

void UGPhasorHz::bindPorts()
{
    inputs.bind (0, &input);
    outputs.bind (0, &phaseOut);
    outputs.bind (1, &incrementOut);
}

void UGPhasorHz::setSampleRate (float sampleRate)
{
    inverseSampleRate = 1.0f / sampleRate;
    lastFrequency = -100.0f;
}

// A NaN frequency counts as 0 Hz: a NaN increment would keep the wrap
// arithmetic from ever finishing a slice.
void UGPhasorHz::updateIncrement (float frequency) noexcept
{
    if (std::isnan (frequency))
        frequency = 0.0f;
    // The comparison is with the last accepted frequency, so a slow drift adds up until it passes
    // the threshold.
    if (std::fabs (lastFrequency - frequency) > phasor::changeThreshold)
    {
        lastFrequency = frequency;
        // A negative frequency runs forward like its positive counterpart. At 48000 Hz, a
        // frequency of 30000 gives 0.625, which is limited to 0.5.
        increment = phasor::clampIncrement (std::fabs (frequency * inverseSampleRate));
    }
}

bool UGPhasorHz::prepare() noexcept
{
    const bool constantInput = inputs.isConstant (0);
    stride = inputs.stride (0);
    if (constantInput)
        outputs.markConstant (1);
    // Chosen anew at each prepare, because tickFirstConstant replaces itself after one tick.
    if (inFeedbackLoop)
        tickRoutine = constantInput ? &UGPhasorHz::tickFirstConstant : &UGPhasorHz::tickVarying;
    outputs.markAudioRate (0);
    return true;
}

void UGPhasorHz::process (int numSamples) noexcept
{
    if (stride == 0)
        processConstant (numSamples);
    else
        processVarying (numSamples);
}

void UGPhasorHz::processConstant (int numSamples) noexcept
{
    // One read and one written increment serve the whole slice, matching the constant mark on
    // output 1.
    updateIncrement (*input);
    *incrementOut++ = increment;
    phaseOut = phasor::renderConstant (phaseOut, phase, increment, numSamples);
}

void UGPhasorHz::processVarying (int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        updateIncrement (*input);
        input += stride;
        writeAndAdvance();
    }
}

void UGPhasorHz::writeAndAdvance() noexcept
{
    *phaseOut++ = phase;
    *incrementOut++ = increment;
    phase = phasor::advance (phase, increment);
}

void UGPhasorHz::tick() noexcept
{
    (this->*tickRoutine)();
}

void UGPhasorHz::tickFirstConstant() noexcept
{
    updateIncrement (*input);
    tickRoutine = &UGPhasorHz::tickHeld;
    writeAndAdvance();
}

void UGPhasorHz::tickHeld() noexcept
{
    writeAndAdvance();
}

void UGPhasorHz::tickVarying() noexcept
{
    updateIncrement (*input);
    input += stride;
    writeAndAdvance();
}
