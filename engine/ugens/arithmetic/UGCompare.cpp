/*
 * Compares two signals, or a signal and a stored value, and writes 1 or 0. prepare turns the input
 * flags into a key and runs decide only when the kept decision does not match it; decide then
 * picks one of the routines instantiated per mode. process calls the routine picked last, so that
 * pointer and the strides carry over between slices whose flags repeat.
 */
#include "engine/ugens/arithmetic/UGCompare.h"

#include "engine/ugens/shared/UnitMath.h"

#include <cmath>

namespace
{
template <int Mode>
bool holds (float a, float b) noexcept
{
    // The difference is rounded to single precision before the test.
    const float difference = a - b;
    switch (Mode)
    {
        // Written as a negated <= and not as >, so that a NaN difference counts as not equal.
        case 1: return ! (std::abs (difference) <= unitmath::zeroThreshold);
        case 2: return a < b;
        case 3: return a > b;
        case 4: return a <= b;
        case 5: return a >= b;
        default: return std::abs (difference) <= unitmath::zeroThreshold;
    }
}

template <int Mode>
float compare (float a, float b) noexcept
{
    return holds<Mode> (a, b) ? 1.0f : 0.0f;
}
} // namespace

// The first index is the mode, so the order here must match the case numbers in holds.
const std::array<UGCompare::RoutineSet, UGCompare::numModes> UGCompare::routines = {
    routinesFor<0>(), routinesFor<1>(), routinesFor<2>(), routinesFor<3>(), routinesFor<4>(), routinesFor<5>(),
};

UGCompare::UGCompare()
{
    numInputs = 2;
    numOutputs = 1;
    holdsWhenConstant = true;
}

void UGCompare::bindPorts()
{
    io.bind (inputs, outputs);
}

// The output is never silent: 0 is as much an answer as 1. An unconnected
// input 1 counts as constant, so a constant input 0 against the value gives
// a constant output, recomputed every slice.
bool UGCompare::prepare() noexcept
{
    // When restore succeeds, decide is skipped, and the strides and routine of the last decision
    // stay in force.
    const std::uint64_t key = inputs.flagsKey<2>();
    return decision.restore (key, outputs) || decide (key);
}

bool UGCompare::decide (std::uint64_t key) noexcept
{
    io.takeStrides (inputs);
    const bool constant = inputs.isConstant (0) && inputs.isConstant (1);
    if (constant)
        outputs.markConstant (0);
    if (inputs.isAudioRate (0) || inputs.isAudioRate (1))
        outputs.markAudioRate (0);

    // Tested unsigned, so a negative mode falls to equality like one above 5.
    const unsigned selected = static_cast<unsigned> (mode) < numModes ? static_cast<unsigned> (mode) : 0u;
    const bool withValue = ! inputs.isConnected (1);
    // Mode 2 with input 1 unconnected and input 0 varying gives routines[2][1][0], which is
    // processWithValue<2>.
    blockRoutine = routines[selected][withValue ? 1 : 0][constant ? 1 : 0];
    // Comes after the marks above, so that the flags kept with the key are the finished ones.
    decision.keep (key, outputs);
    return true;
}

void UGCompare::process (int numSamples) noexcept
{
    (this->*blockRoutine) (numSamples);
}

void UGCompare::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::CompareMode)
    {
        mode = message.getIntValue();
        // The key is made from input flags alone and would not show a new mode, so without this
        // the old routine would stay. A new value needs no such step, because the routines read it
        // on each call.
        decision.forget();
    }
    else if (message.kind == EngineMessage::Value)
        value = message.getFloatValue();
}

template <int Mode>
void UGCompare::processConstantWithInput1 (int) noexcept
{
    io.writeOnce (compare<Mode> (io.input0[0], io.input1[0]));
}

template <int Mode>
void UGCompare::processConstantWithValue (int) noexcept
{
    io.writeOnce (compare<Mode> (io.input0[0], value));
}

template <int Mode>
void UGCompare::processWithInput1 (int numSamples) noexcept
{
    io.combine (numSamples, compare<Mode>);
}

template <int Mode>
void UGCompare::processWithValue (int numSamples) noexcept
{
    const float v = value;
    io.map0 (numSamples, [v] (float a) noexcept { return compare<Mode> (a, v); });
}
