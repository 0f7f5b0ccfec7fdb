/*
 * Subtracts one signal from another, or works one signal against a stored value when an input is
 * unconnected. The choice of routine is made in prepare and kept under a key of the input flags,
 * so process and tick only call what was picked. Both read and write through the cursors in io,
 * which must have been bound to the ports. A value message updates the operand and discards the
 * kept choice.
 */
#include "engine/ugens/arithmetic/UG2Subtract.h"

#include "engine/ugens/shared/UnitMath.h"

#include <cmath>

UG2Subtract::UG2Subtract()
{
    numInputs = 2;
    numOutputs = 1;
    holdsWhenConstant = true;
    // Stands in until the first prepare, so that tick has something to call.
    useSampleStep (stepFor<UG2Subtract, &UG2Subtract::tickSilent>());
}

void UG2Subtract::bindPorts()
{
    io.bind (inputs, outputs);
}

// Serves the value on either side of the minus sign: whether the result is silent or constant does
// not depend on the order of the operands, so only the routines passed in carry that order.
void UG2Subtract::chooseWithValue (int input, BlockRoutine constantRoutine, BlockRoutine varyingRoutine) noexcept
{
    // Both parts must be negligible. A silent input with a value of 0.5 gives a steady 0.5 or
    // -0.5, not silence.
    if (inputs.isSilent (input) && std::abs (value) <= unitmath::zeroThreshold)
    {
        outputs.markSilent (0);
        blockRoutine = &UG2Subtract::processSilent;
    }
    else if (inputs.isConstant (input))
    {
        outputs.markConstant (0);
        blockRoutine = constantRoutine;
    }
    else
    {
        blockRoutine = varyingRoutine;
    }
    if (inputs.isAudioRate (input))
        outputs.markAudioRate (0);
}

bool UG2Subtract::prepare() noexcept
{
    const std::uint64_t key = inputs.flagsKey<2>();
    return decision.restore (key, outputs) || decide (key);
}

bool UG2Subtract::decide (std::uint64_t key) noexcept
{
    pickRoutines();
    // Keeps the flags that pickRoutines has just marked, for restore to put back when the key
    // repeats.
    decision.keep (key, outputs);
    return true;
}

void UG2Subtract::pickRoutines() noexcept
{
    // The step tables are indexed by these strides, so they are taken before any lookup.
    io.takeStrides (inputs);
    SampleStep step {};

    // Tested first, so with both inputs unconnected the value takes the place of input 0, not of
    // input 1.
    if (! inputs.isConnected (0))
    {
        chooseWithValue (1, &UG2Subtract::processConstantValueMinus1, &UG2Subtract::processValueMinus1);
        step = valueMinus1Steps[io.stride1];
    }
    else if (! inputs.isConnected (1))
    {
        // Taking away a negligible value leaves the samples as they are.
        chooseWithValue (0, &UG2Subtract::processConstant0MinusValue,
                         std::abs (value) <= unitmath::zeroThreshold ? &UG2Subtract::processCopyInput0
                                                                     : &UG2Subtract::process0MinusValue);
        step = minusValueSteps[io.stride0];
    }
    else
    {
        // One silent input does not silence the difference: silence minus a signal is that signal
        // negated.
        if (inputs.isSilent (0) && inputs.isSilent (1))
        {
            outputs.markSilent (0);
            blockRoutine = &UG2Subtract::processSilent;
        }
        else if (inputs.isConstant (0) && inputs.isConstant (1))
        {
            outputs.markConstant (0);
            blockRoutine = &UG2Subtract::processConstantPair;
        }
        else
        {
            // Covers a silent input beside a moving one as well; no copy is made for a pair.
            blockRoutine = &UG2Subtract::processPair;
        }
        if (inputs.isAudioRate (0) || inputs.isAudioRate (1))
            outputs.markAudioRate (0);
        step = pairSteps[io.stride0][io.stride1];
    }

    // Replaces the step chosen by stride when the output is silent, so tick need not read the
    // inputs.
    useSampleStep (outputs.isSilent (0) ? stepFor<UG2Subtract, &UG2Subtract::tickSilent>() : step);
}

void UG2Subtract::process (int numSamples) noexcept
{
    (this->*blockRoutine) (numSamples);
}

void UG2Subtract::tick() noexcept
{
    getSampleStep() (*this);
}

void UG2Subtract::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind != EngineMessage::Value)
        return;
    value = message.getFloatValue();
    // The routine depends on the value, which the key leaves out. Going from 0 to 0.5 under a
    // moving input 0 would otherwise restore the copy routine and ignore the new value.
    decision.forget();
}

void UG2Subtract::processSilent (int) noexcept
{
    io.skip();
}

void UG2Subtract::processConstantValueMinus1 (int) noexcept
{
    // The value stands on the left here, in the place of the unconnected input 0.
    io.writeOnce (value - io.input1[0]);
}

void UG2Subtract::processConstant0MinusValue (int) noexcept
{
    io.writeOnce (io.input0[0] - value);
}

void UG2Subtract::processConstantPair (int) noexcept
{
    io.writeOnce (io.input0[0] - io.input1[0]);
}

void UG2Subtract::processValueMinus1 (int numSamples) noexcept
{
    const float v = value;
    // The captured copy stays fixed for the whole call.
    io.map1 (numSamples, [v] (float b) noexcept { return v - b; });
}

void UG2Subtract::process0MinusValue (int numSamples) noexcept
{
    const float v = value;
    io.map0 (numSamples, [v] (float a) noexcept { return a - v; });
}

void UG2Subtract::processCopyInput0 (int numSamples) noexcept
{
    // Picked when the value is negligible, so the subtraction is skipped for the block.
    io.copy0 (numSamples);
}

void UG2Subtract::processPair (int numSamples) noexcept
{
    // Adds no denormal guard; that is done only in the sample steps below.
    io.combine (numSamples, [] (float a, float b) noexcept { return a - b; });
}

void UG2Subtract::tickSilent() noexcept
{
    io.step (0.0f);
}

template <bool moves1>
void UG2Subtract::tickValueMinus1() noexcept
{
    // The guard is added after the subtraction, so it offsets the finished difference and keeps a
    // result of 0 from staying exactly 0.
    io.stepWith<false, moves1> (value - io.input1[0] + unitmath::denormalGuard);
}

template <bool moves0>
void UG2Subtract::tick0MinusValue() noexcept
{
    // Input 1 is the unconnected one here, so its flag is false and only input 0's cursor may
    // advance.
    io.stepWith<moves0, false> (io.input0[0] - value + unitmath::denormalGuard);
}

template <bool moves0, bool moves1>
void UG2Subtract::tickPair() noexcept
{
    io.stepWith<moves0, moves1> (io.input0[0] - io.input1[0] + unitmath::denormalGuard);
}

// Indexed by input 1's stride, the value being the left operand.
const Module::SampleStep UG2Subtract::valueMinus1Steps[2] = {
    stepFor<UG2Subtract, &UG2Subtract::tickValueMinus1<false>>(),
    stepFor<UG2Subtract, &UG2Subtract::tickValueMinus1<true>>(),
};

// Indexed by input 0's stride, the value being the right operand.
const Module::SampleStep UG2Subtract::minusValueSteps[2] = {
    stepFor<UG2Subtract, &UG2Subtract::tick0MinusValue<false>>(),
    stepFor<UG2Subtract, &UG2Subtract::tick0MinusValue<true>>(),
};

// Rows follow input 0's stride and columns input 1's. The order matters: swapped, a constant input
// would be advanced and a moving one held still.
const Module::SampleStep UG2Subtract::pairSteps[2][2] = {
    { stepFor<UG2Subtract, &UG2Subtract::tickPair<false, false>>(),
      stepFor<UG2Subtract, &UG2Subtract::tickPair<false, true>>() },
    { stepFor<UG2Subtract, &UG2Subtract::tickPair<true, false>>(),
      stepFor<UG2Subtract, &UG2Subtract::tickPair<true, true>>() },
};
