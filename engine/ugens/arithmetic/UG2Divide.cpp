/*
 * Divides one signal by another, with a stored value standing in for input 0 while that is
 * unconnected, or else for an unconnected input 1. A divisor close to zero gives 0 instead of a
 * huge or infinite quotient. For each new set of input flags prepare picks a block routine for
 * process and a sample step for tick, and it restores that choice while the flags repeat. A value
 * message forgets the choice, because the value can decide whether the output is silent.
 */
#include "engine/ugens/arithmetic/UG2Divide.h"

#include "engine/ugens/shared/UnitMath.h"

#include <cmath>

using signalloops::guardedDivide;

namespace
{
// The one-sample quotient carries the loop offset, except for the guard's 0,
// which stays exact.
float stepQuotient (float numerator, float divisor) noexcept
{
    // A numerator of 1 over 0.5 gives 2 plus the guard, while 1 over 0 gives exactly 0. The test
    // comes before the division, so a zero divisor is never divided by.
    return std::abs (divisor) <= unitmath::zeroThreshold ? 0.0f : numerator / divisor + unitmath::denormalGuard;
}
} // namespace

UG2Divide::UG2Divide()
{
    numInputs = 2;
    numOutputs = 1;
    holdsWhenConstant = true;
    // Until a prepare picks something else, a tick puts out 0.
    useSampleStep (stepFor<UG2Divide, &UG2Divide::tickSilent>());
}

void UG2Divide::bindPorts()
{
    io.bind (inputs, outputs);
}

// Shared by the three connection cases, which work out the conditions and pass them in. Silent
// wins over constant and constant over varying, so a caller may pass silent and constant both
// true.
void UG2Divide::chooseRoutine (bool silent, bool constant, bool audioRate, BlockRoutine constantRoutine,
                               BlockRoutine varyingRoutine) noexcept
{
    if (silent)
    {
        outputs.markSilent (0);
        blockRoutine = &UG2Divide::processSilent;
    }
    else if (constant)
    {
        outputs.markConstant (0);
        blockRoutine = constantRoutine;
    }
    else
    {
        blockRoutine = varyingRoutine;
    }
    if (audioRate)
        outputs.markAudioRate (0);
}

bool UG2Divide::prepare() noexcept
{
    const std::uint64_t key = inputs.flagsKey<2>();
    // A restored decision skips decide altogether; decide itself returns true, so prepare does
    // too.
    return decision.restore (key, outputs) || decide (key);
}

bool UG2Divide::decide (std::uint64_t key) noexcept
{
    pickRoutines();
    decision.keep (key, outputs);
    return true;
}

void UG2Divide::pickRoutines() noexcept
{
    // Must precede the table lookups below, which use the strides as indices.
    io.takeStrides (inputs);
    SampleStep step {};

    if (! inputs.isConnected (0))
    {
        // Only the divisor is tested for silence. A value of 0 over a moving input is still
        // divided sample by sample.
        chooseRoutine (inputs.isSilent (1), inputs.isConstant (1), inputs.isAudioRate (1),
                       &UG2Divide::processConstantValueOver1, &UG2Divide::processValueOver1);
        step = valueOver1Steps[io.stride1];
    }
    else if (! inputs.isConnected (1))
    {
        // A negligible value is a divisor near zero, so the output is silent whatever input 0
        // carries.
        chooseRoutine (std::abs (value) <= unitmath::zeroThreshold || inputs.isSilent (0), inputs.isConstant (0),
                       inputs.isAudioRate (0), &UG2Divide::processConstant0OverValue, &UG2Divide::process0OverValue);
        step = overValueSteps[io.stride0];
    }
    else
    {
        // One silent input is enough: a silent numerator gives 0, and so does a silent divisor
        // through the guard.
        chooseRoutine (inputs.isSilent (0) || inputs.isSilent (1), inputs.isConstant (0) && inputs.isConstant (1),
                       inputs.isAudioRate (0) || inputs.isAudioRate (1), &UG2Divide::processConstantPair,
                       &UG2Divide::processPair);
        step = pairSteps[io.stride0][io.stride1];
    }

    // A silent output overrides the step found by stride, so tick does no division for it.
    useSampleStep (outputs.isSilent (0) ? stepFor<UG2Divide, &UG2Divide::tickSilent>() : step);
}

void UG2Divide::process (int numSamples) noexcept
{
    (this->*blockRoutine) (numSamples);
}

void UG2Divide::tick() noexcept
{
    getSampleStep() (*this);
}

void UG2Divide::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind != EngineMessage::Value)
        return;
    value = message.getFloatValue();
    // The key does not cover the value: going from 2 to 0 as the divisor must change the routine
    // to the silent one though no input flag has changed.
    decision.forget();
}

void UG2Divide::processSilent (int) noexcept
{
    io.skip();
}

void UG2Divide::processConstantValueOver1 (int) noexcept
{
    // One division serves the slice, as neither the value nor the input changes within it.
    io.writeOnce (guardedDivide (value, io.input1[0]));
}

void UG2Divide::processConstant0OverValue (int) noexcept
{
    io.writeOnce (guardedDivide (io.input0[0], value));
}

void UG2Divide::processConstantPair (int) noexcept
{
    io.writeOnce (guardedDivide (io.input0[0], io.input1[0]));
}

void UG2Divide::processValueOver1 (int numSamples) noexcept
{
    const float v = value;
    // Walks input 1 alone, the value being the numerator for every sample.
    io.map1 (numSamples, [v] (float b) noexcept { return guardedDivide (v, b); });
}

void UG2Divide::process0OverValue (int numSamples) noexcept
{
    const float v = value;
    io.map0 (numSamples, [v] (float a) noexcept { return guardedDivide (a, v); });
}

void UG2Divide::processPair (int numSamples) noexcept
{
    // Also serves a pair with one constant input, since only two constants are sent to
    // processConstantPair.
    io.combine (numSamples, guardedDivide);
}

void UG2Divide::tickSilent() noexcept
{
    io.step (0.0f);
}

// Only input 1 can move here, so the flag for the unconnected input 0 is fixed at false.
template <bool moves1>
void UG2Divide::tickValueOver1() noexcept
{
    io.stepWith<false, moves1> (stepQuotient (value, io.input1[0]));
}

template <bool moves0>
void UG2Divide::tick0OverValue() noexcept
{
    io.stepWith<moves0, false> (stepQuotient (io.input0[0], value));
}

template <bool moves0, bool moves1>
void UG2Divide::tickPair() noexcept
{
    io.stepWith<moves0, moves1> (stepQuotient (io.input0[0], io.input1[0]));
}

// Indexed by input 1's stride, 0 when it is constant and 1 when it moves.
const Module::SampleStep UG2Divide::valueOver1Steps[2] = {
    stepFor<UG2Divide, &UG2Divide::tickValueOver1<false>>(),
    stepFor<UG2Divide, &UG2Divide::tickValueOver1<true>>(),
};

// Indexed by input 0's stride, as the divisor is the value.
const Module::SampleStep UG2Divide::overValueSteps[2] = {
    stepFor<UG2Divide, &UG2Divide::tick0OverValue<false>>(),
    stepFor<UG2Divide, &UG2Divide::tick0OverValue<true>>(),
};

// Input 0's stride picks the row and input 1's the column, so a moving numerator over a constant
// divisor is [1][0], tickPair<true, false>.
const Module::SampleStep UG2Divide::pairSteps[2][2] = {
    { stepFor<UG2Divide, &UG2Divide::tickPair<false, false>>(),
      stepFor<UG2Divide, &UG2Divide::tickPair<false, true>>() },
    { stepFor<UG2Divide, &UG2Divide::tickPair<true, false>>(), stepFor<UG2Divide, &UG2Divide::tickPair<true, true>>() },
};
