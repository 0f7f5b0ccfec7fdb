#include "engine/ugens/arithmetic/UG2Subtract.h"

#include "engine/ugens/shared/UnitMath.h"

#include <cmath>

UG2Subtract::UG2Subtract()
{
    numInputs = 2;
    numOutputs = 1;
}

void UG2Subtract::bindPorts()
{
    io.bind(inputs, outputs);
}

void UG2Subtract::chooseWithValue(int input, BlockRoutine constantRoutine, BlockRoutine varyingRoutine) noexcept
{
    if (inputs.isSilent(input) && std::abs(value) <= unitmath::zeroThreshold)
    {
        outputs.markSilent(0);
        blockRoutine = &UG2Subtract::processSilent;
    }
    else if (inputs.isConstant(input))
    {
        outputs.markConstant(0);
        blockRoutine = constantRoutine;
    }
    else
    {
        blockRoutine = varyingRoutine;
    }
    if (inputs.isAudioRate(input))
        outputs.markAudioRate(0);
}

bool UG2Subtract::prepare() noexcept
{
    io.takeStrides(inputs);

    if (! inputs.isConnected(0))
    {
        chooseWithValue(1, &UG2Subtract::processConstantValueMinus1, &UG2Subtract::processValueMinus1);
        sampleRoutine = &UG2Subtract::tickValueMinus1;
    }
    else if (! inputs.isConnected(1))
    {
        // Taking away a negligible value leaves the samples as they are.
        chooseWithValue(0, &UG2Subtract::processConstant0MinusValue,
                        std::abs(value) <= unitmath::zeroThreshold ? &UG2Subtract::processCopyInput0
                                                                   : &UG2Subtract::process0MinusValue);
        sampleRoutine = &UG2Subtract::tick0MinusValue;
    }
    else
    {
        if (inputs.isSilent(0) && inputs.isSilent(1))
        {
            outputs.markSilent(0);
            blockRoutine = &UG2Subtract::processSilent;
        }
        else if (inputs.isConstant(0) && inputs.isConstant(1))
        {
            outputs.markConstant(0);
            blockRoutine = &UG2Subtract::processConstantPair;
        }
        else
        {
            blockRoutine = &UG2Subtract::processPair;
        }
        if (inputs.isAudioRate(0) || inputs.isAudioRate(1))
            outputs.markAudioRate(0);
        sampleRoutine = &UG2Subtract::tickPair;
    }

    if (outputs.isSilent(0))
        sampleRoutine = &UG2Subtract::tickSilent;
    return true;
}

void UG2Subtract::process(int numSamples) noexcept
{
    (this->*blockRoutine)(numSamples);
}

void UG2Subtract::tick() noexcept
{
    (this->*sampleRoutine)();
}

void UG2Subtract::handleMessage(const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        value = message.getFloatValue();
}

void UG2Subtract::processSilent(int) noexcept
{
    io.skip();
}

void UG2Subtract::processConstantValueMinus1(int) noexcept
{
    io.writeOnce(value - io.input1[0]);
}

void UG2Subtract::processConstant0MinusValue(int) noexcept
{
    io.writeOnce(io.input0[0] - value);
}

void UG2Subtract::processConstantPair(int) noexcept
{
    io.writeOnce(io.input0[0] - io.input1[0]);
}

void UG2Subtract::processValueMinus1(int numSamples) noexcept
{
    const float v = value;
    io.map1(numSamples, [v](float b) noexcept { return v - b; });
}

void UG2Subtract::process0MinusValue(int numSamples) noexcept
{
    const float v = value;
    io.map0(numSamples, [v](float a) noexcept { return a - v; });
}

void UG2Subtract::processCopyInput0(int numSamples) noexcept
{
    io.copy0(numSamples);
}

void UG2Subtract::processPair(int numSamples) noexcept
{
    io.combine(numSamples, [](float a, float b) noexcept { return a - b; });
}

void UG2Subtract::tickSilent() noexcept
{
    io.step(0.0f);
}

void UG2Subtract::tickValueMinus1() noexcept
{
    io.step(value - io.input1[0] + unitmath::denormalGuard);
}

void UG2Subtract::tick0MinusValue() noexcept
{
    io.step(io.input0[0] - value + unitmath::denormalGuard);
}

void UG2Subtract::tickPair() noexcept
{
    io.step(io.input0[0] - io.input1[0] + unitmath::denormalGuard);
}
