#include "engine/ugens/arithmetic/UG2Multiply.h"

#include "engine/ugens/shared/UnitMath.h"
#include "engine/WideRegisters.h"

#include <cmath>

#include <immintrin.h>

namespace
{
bool isUnity (float factor) noexcept
{
    return std::abs (factor - 1.0f) <= unitmath::zeroThreshold;
}

constexpr auto multiply = [] (float a, float b) noexcept { return a * b; };

// A loop's product, one sample or four at a time: the guard keeps a
// recursion through the unit off denormal numbers.
struct GuardedProduct
{
    float operator() (float a, float b) const noexcept { return a * b + unitmath::denormalGuard; }
    __m128 operator() (__m128 a, __m128 b) const noexcept
    {
        return _mm_add_ps (_mm_mul_ps (a, b), _mm_set1_ps (unitmath::denormalGuard));
    }
};
constexpr GuardedProduct guardedProduct;

// The product of two moving inputs one sample at a time, out of line: the
// tail of a wide product, and the whole of it where the processor has no
// eight-float registers. No port shares part of another's buffer, and in
// place each sample reads only its own place.
[[gnu::noinline]] void multiplyEach (float* out, const float* a, const float* b, int from, int to) noexcept
{
#pragma GCC ivdep
    for (int i = from; i < to; ++i)
        out[i] = a[i] * b[i];
}
} // namespace

UG2Multiply::UG2Multiply()
{
    numInputs = 2;
    numOutputs = 1;
    holdsWhenConstant = true;
    useSampleStep (stepFor<UG2Multiply, &UG2Multiply::tickSilent>());
}

void UG2Multiply::bindPorts()
{
    io.bind (inputs, outputs);
}

bool UG2Multiply::prepare() noexcept
{
    const std::uint64_t key = inputs.flagsKey<2>();
    return decision.restore (key, outputs) || decide (key);
}

bool UG2Multiply::decide (std::uint64_t key) noexcept
{
    pickRoutines();
    decision.keep (key, outputs);
    return true;
}

void UG2Multiply::pickRoutines() noexcept
{
    io.takeStrides (inputs);
    const bool constant0 = inputs.isConstant (0);

    if (inputs.isConnected (1))
    {
        const bool constant1 = inputs.isConstant (1);
        if (inputs.isSilent (0) || inputs.isSilent (1))
        {
            outputs.markSilent (0);
            blockRoutine = &UG2Multiply::processSilent;
        }
        else if (constant0 && constant1)
        {
            outputs.markConstant (0);
            blockRoutine = &UG2Multiply::processConstantPair;
        }
        else
        {
            if (constant0)
                blockRoutine = &UG2Multiply::processInput1ScaledBy0;
            else if (constant1)
                blockRoutine =
                    hasWideRegisters ? &UG2Multiply::processInput0ScaledBy1Wide : &UG2Multiply::processInput0ScaledBy1;
            else
                blockRoutine = hasWideRegisters ? &UG2Multiply::processPairWide : &UG2Multiply::processPair;
            if (inputs.isAudioRate (0) || inputs.isAudioRate (1))
                outputs.markAudioRate (0);
        }
        useSampleStep (outputs.isSilent (0) ? stepFor<UG2Multiply, &UG2Multiply::tickSilent>()
                                            : pairSteps[io.stride0][io.stride1]);
        return;
    }

    const bool negligible = std::abs (value) <= unitmath::zeroThreshold;
    if (inputs.isSilent (0) || negligible)
    {
        outputs.markSilent (0);
        blockRoutine = &UG2Multiply::processSilent;
    }
    else if (constant0)
    {
        outputs.markConstant (0);
        blockRoutine = &UG2Multiply::processConstantWithValue;
    }
    else
    {
        blockRoutine = isUnity (value)    ? &UG2Multiply::processCopyInput0
                       : hasWideRegisters ? &UG2Multiply::processWithValueWide
                                          : &UG2Multiply::processWithValue;
    }
    if (inputs.isAudioRate (0) && ! negligible)
        outputs.markAudioRate (0);
    useSampleStep (outputs.isSilent (0) ? stepFor<UG2Multiply, &UG2Multiply::tickSilent>() : valueSteps[io.stride0]);
}

void UG2Multiply::process (int numSamples) noexcept
{
    (this->*blockRoutine) (numSamples);
}

void UG2Multiply::tick() noexcept
{
    getSampleStep() (*this);
}

void UG2Multiply::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind != EngineMessage::Value)
        return;
    value = message.getFloatValue();
    decision.forget();
}

void UG2Multiply::processSilent (int) noexcept
{
    io.skip();
}

void UG2Multiply::processConstantPair (int) noexcept
{
    io.writeOnce (io.input0[0] * io.input1[0]);
}

void UG2Multiply::processConstantWithValue (int) noexcept
{
    io.writeOnce (io.input0[0] * value);
}

void UG2Multiply::processInput1ScaledBy0 (int numSamples) noexcept
{
    if (isUnity (io.input0[0]))
        io.copy1 (numSamples);
    else
        io.combine (numSamples, multiply);
}

// Picked only when input 0 moves and input 1 is constant.
void UG2Multiply::processInput0ScaledBy1 (int numSamples) noexcept
{
    const float scale = io.input1[0];
    if (isUnity (scale))
        io.copyMoving0 (numSamples);
    else
        io.combineMoving0 (numSamples, scale, multiply);
}

// processInput0ScaledBy1 where the processor has eight-float registers,
// eight samples a pass, as processPairWide.
void UG2Multiply::processInput0ScaledBy1Wide (int numSamples) noexcept
{
    const float scale = io.input1[0];
    if (isUnity (scale))
    {
        io.copyMoving0 (numSamples);
        return;
    }
    scaleInput0Wide (scale, numSamples);
}

// Picked only when neither input is constant.
void UG2Multiply::processPair (int numSamples) noexcept
{
    multiplyEach (io.output, io.input0, io.input1, 0, numSamples);
    io.output += numSamples;
    io.input0 += numSamples;
    io.input1 += numSamples;
}

// processPair where the processor has eight-float registers, eight samples
// a pass: the compiler's four-wide loop spent more on its set-up and tail
// than a short slice multiplies.
void UG2Multiply::processPairWide (int numSamples) noexcept
{
    float* const out = io.output;
    const float* const a = io.input0;
    const float* const b = io.input1;
    int i = 0;
    for (; i + 8 <= numSamples; i += 8)
        _mm256_storeu_ps (out + i, _mm256_mul_ps (_mm256_loadu_ps (a + i), _mm256_loadu_ps (b + i)));
    if (i < numSamples)
        multiplyEach (out, a, b, i, numSamples);
    io.output = out + numSamples;
    io.input0 = a + numSamples;
    io.input1 = b + numSamples;
}

void UG2Multiply::processWithValue (int numSamples) noexcept
{
    const float v = value;
    io.map0 (numSamples, [v] (float a) noexcept { return a * v; });
}

// processWithValue where the processor has eight-float registers, eight
// samples a pass, as processPairWide. Picked only for an input that moves.
void UG2Multiply::processWithValueWide (int numSamples) noexcept
{
    scaleInput0Wide (value, numSamples);
}

// Input 0, which moves, times a factor, eight samples a pass.
void UG2Multiply::scaleInput0Wide (float factor, int numSamples) noexcept
{
    float* const out = io.output;
    const float* const a = io.input0;
    const __m256 factors = _mm256_set1_ps (factor);
    int i = 0;
    for (; i + 8 <= numSamples; i += 8)
        _mm256_storeu_ps (out + i, _mm256_mul_ps (_mm256_loadu_ps (a + i), factors));
    for (; i < numSamples; ++i)
        out[i] = a[i] * factor;
    io.output = out + numSamples;
    io.input0 = a + numSamples;
}

void UG2Multiply::processCopyInput0 (int numSamples) noexcept
{
    io.copy0 (numSamples);
}

void UG2Multiply::tickSilent() noexcept
{
    io.step (0.0f);
}

template <bool moves0, bool moves1>
void UG2Multiply::tickPair() noexcept
{
    io.stepWith<moves0, moves1> (guardedProduct (io.input0[0], io.input1[0]));
}

// tickPair over n samples, four at a time.
template <bool moves0, bool moves1>
void UG2Multiply::tickPairs (int n) noexcept
{
    io.stepsWith<moves0, moves1> (n, guardedProduct);
}

template <bool moves0>
void UG2Multiply::tickWithValue() noexcept
{
    io.stepWith<moves0, false> (io.input0[0] * value + unitmath::denormalGuard);
}

const Module::SampleStep UG2Multiply::pairSteps[2][2] = {
    { stepFor<UG2Multiply, &UG2Multiply::tickPair<false, false>, &UG2Multiply::tickPairs<false, false>>(),
      stepFor<UG2Multiply, &UG2Multiply::tickPair<false, true>, &UG2Multiply::tickPairs<false, true>>() },
    { stepFor<UG2Multiply, &UG2Multiply::tickPair<true, false>, &UG2Multiply::tickPairs<true, false>>(),
      stepFor<UG2Multiply, &UG2Multiply::tickPair<true, true>, &UG2Multiply::tickPairs<true, true>>() },
};

const Module::SampleStep UG2Multiply::valueSteps[2] = { stepFor<UG2Multiply, &UG2Multiply::tickWithValue<false>>(),
                                                        stepFor<UG2Multiply, &UG2Multiply::tickWithValue<true>>() };
