/*
 * Sums two signals, or one signal and a stored value while input 1 is unconnected. Each prepare
 * turns the input flags into a key: a known key restores the earlier decision, a new one makes
 * pickRoutines choose a block routine, a sample step and the output flags. After that process runs
 * the block routine and tick the sample step, both working through the cursors in io, which
 * bindPorts ties to the ports. A value message drops the kept decision, so the next prepare
 * chooses afresh.
 */
#include "engine/ugens/arithmetic/UG2Add.h"

#include "engine/ugens/shared/UnitMath.h"
#include "engine/WideRegisters.h"

#include <cmath>

#include <immintrin.h>

namespace
{
// A loop's sum, one sample or four at a time: the guard keeps a
// recursion through the unit off denormal numbers.
struct GuardedSum
{
    float operator() (float a, float b) const noexcept { return a + b + unitmath::denormalGuard; }
    // Adds in the same order as the scalar overload, a + b first and the guard last, so both round
    // alike.
    __m128 operator() (__m128 a, __m128 b) const noexcept
    {
        return _mm_add_ps (_mm_add_ps (a, b), _mm_set1_ps (unitmath::denormalGuard));
    }
};
constexpr GuardedSum guardedSum;
} // namespace

UG2Add::UG2Add()
{
    numInputs = 2;
    numOutputs = 1;
    holdsWhenConstant = true;
    // Gives tick a valid routine before the first prepare has picked one.
    useSampleStep (stepFor<UG2Add, &UG2Add::tickSilent>());
}

void UG2Add::bindPorts()
{
    io.bind (inputs, outputs);
}

bool UG2Add::prepare() noexcept
{
    const std::uint64_t key = inputs.flagsKey<2>();
    // decide runs only when restore returns false, and the key holds input flags alone, not the
    // value.
    return decision.restore (key, outputs) || decide (key);
}

bool UG2Add::decide (std::uint64_t key) noexcept
{
    pickRoutines();
    // Has to follow pickRoutines, since the output flags kept with the key are the ones it has
    // just marked.
    decision.keep (key, outputs);
    return true;
}

void UG2Add::pickRoutines() noexcept
{
    // Comes first because the strides index the step tables further down.
    io.takeStrides (inputs);
    const bool silent0 = inputs.isSilent (0);

    if (inputs.isConnected (1))
    {
        const bool silent1 = inputs.isSilent (1);
        // Both inputs must be silent here, as a single silent one still leaves the other to be
        // heard.
        if (silent0 && silent1)
        {
            outputs.markSilent (0);
            blockRoutine = &UG2Add::processSilent;
        }
        else if (inputs.isConstant (0) && inputs.isConstant (1))
        {
            outputs.markConstant (0);
            blockRoutine = &UG2Add::processConstantPair;
        }
        else
        {
            // Two constant inputs were ruled out above. A silent input adds nothing, so the sum is
            // then a plain copy of the other input; without one, the processor decides between the
            // wide and the plain loop.
            blockRoutine = silent0            ? &UG2Add::processCopyInput1
                           : silent1          ? &UG2Add::processCopyInput0
                           : hasWideRegisters ? &UG2Add::processPairWide
                                              : &UG2Add::processPair;
        }
        if (inputs.isAudioRate (0) || inputs.isAudioRate (1))
            outputs.markAudioRate (0);
        // The strides choose the step: a constant input 0 (stride 0) with a moving input 1 (stride
        // 1) takes pairSteps[0][1], which is tickPair<false, true>.
        useSampleStep (outputs.isSilent (0) ? stepFor<UG2Add, &UG2Add::tickSilent>()
                                            : pairSteps[io.stride0][io.stride1]);
        return;
    }

    // A silent input is not enough for a silent sum: with a value of 0.5 the output is 0.5, so the
    // value has to be negligible too.
    if (silent0 && std::abs (value) <= unitmath::zeroThreshold)
    {
        outputs.markSilent (0);
        blockRoutine = &UG2Add::processSilent;
    }
    else if (inputs.isConstant (0))
    {
        outputs.markConstant (0);
        blockRoutine = &UG2Add::processConstantWithValue;
    }
    else
    {
        // Taken for a value of 0 as well; there is no copy shortcut in this branch.
        blockRoutine = &UG2Add::processWithValue;
    }
    if (inputs.isAudioRate (0))
        outputs.markAudioRate (0);
    useSampleStep (outputs.isSilent (0) ? stepFor<UG2Add, &UG2Add::tickSilent>() : valueSteps[io.stride0]);
}

void UG2Add::process (int numSamples) noexcept
{
    (this->*blockRoutine) (numSamples);
}

void UG2Add::tick() noexcept
{
    getSampleStep() (*this);
}

void UG2Add::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind != EngineMessage::Value)
        return;
    value = message.getFloatValue();
    // The value is not part of the key. Without this, going from 0 to 0.5 under a silent input
    // would restore the silent routine and the new value would go unheard.
    decision.forget();
}

void UG2Add::processSilent (int) noexcept
{
    io.skip();
}

void UG2Add::processConstantPair (int) noexcept
{
    // Both inputs hold still, so their first samples give the whole slice and the sample count is
    // ignored.
    io.writeOnce (io.input0[0] + io.input1[0]);
}

void UG2Add::processConstantWithValue (int) noexcept
{
    io.writeOnce (io.input0[0] + value);
}

// Picked only when input 0 moves.
void UG2Add::processCopyInput0 (int numSamples) noexcept
{
    io.copyMoving0 (numSamples);
}

void UG2Add::processCopyInput1 (int numSamples) noexcept
{
    io.copy1 (numSamples);
}

void UG2Add::processPair (int numSamples) noexcept
{
    // The denormal guard is left out of the block loops; only the sample steps add it.
    io.combine (numSamples, [] (float a, float b) noexcept { return a + b; });
}

// processPair where the processor has eight-float registers, eight samples
// a pass: the compiler's four-wide loops spent more on their set-up and tail
// than a short slice adds. At most one input is constant.
void UG2Add::processPairWide (int numSamples) noexcept
{
    float* const out = io.output;
    const float* const a = io.input0;
    const float* const b = io.input1;
    const int strideA = io.stride0;
    const int strideB = io.stride1;
    int i = 0;
    // The strides are tested once, outside the loops, so each loop has a fixed pair of operands:
    // two loads, or one load and one repeated constant.
    if (strideA != 0 && strideB != 0)
        for (; i + 8 <= numSamples; i += 8)
            _mm256_storeu_ps (out + i, _mm256_add_ps (_mm256_loadu_ps (a + i), _mm256_loadu_ps (b + i)));
    else if (strideA != 0)
    {
        const __m256 bValue = _mm256_set1_ps (b[0]);
        for (; i + 8 <= numSamples; i += 8)
            _mm256_storeu_ps (out + i, _mm256_add_ps (_mm256_loadu_ps (a + i), bValue));
    }
    else
    {
        const __m256 aValue = _mm256_set1_ps (a[0]);
        for (; i + 8 <= numSamples; i += 8)
            _mm256_storeu_ps (out + i, _mm256_add_ps (aValue, _mm256_loadu_ps (b + i)));
    }
    // Takes what is left after the passes of eight: of 21 samples the wide loop does 0 to 15 and
    // this one 16 to 20, and below eight it does them all. Multiplying by the stride keeps a
    // constant input on its first element.
    for (; i < numSamples; ++i)
        out[i] = a[i * strideA] + b[i * strideB];
    // The cursors move past the samples done, so a further call carries on from there; a stride of
    // 0 leaves a constant input's cursor where it is.
    io.output = out + numSamples;
    io.input0 = a + numSamples * strideA;
    io.input1 = b + numSamples * strideB;
}

void UG2Add::processWithValue (int numSamples) noexcept
{
    // The lambda holds its own copy, so the loop need not reread the member after each write to
    // the output.
    const float v = value;
    io.map0 (numSamples, [v] (float a) noexcept { return a + v; });
}

void UG2Add::tickSilent() noexcept
{
    io.step (0.0f);
}

// The flags are the strides as compile-time constants, so a step needs no test for which cursors
// to advance.
template <bool moves0, bool moves1>
void UG2Add::tickPair() noexcept
{
    io.stepWith<moves0, moves1> (guardedSum (io.input0[0], io.input1[0]));
}

// tickPair over n samples, four at a time.
template <bool moves0, bool moves1>
void UG2Add::tickPairs (int n) noexcept
{
    io.stepsWith<moves0, moves1> (n, guardedSum);
}

template <bool moves0>
void UG2Add::tickWithValue() noexcept
{
    // The second flag is fixed at false because input 1 is unconnected and has no cursor to
    // advance.
    io.stepWith<moves0, false> (io.input0[0] + value + unitmath::denormalGuard);
}

// The row is input 0's stride and the column input 1's. Each entry pairs a one-sample routine with
// its many-sample form, and both must have the same flags or the cursors would drift apart.
const Module::SampleStep UG2Add::pairSteps[2][2] = {
    { stepFor<UG2Add, &UG2Add::tickPair<false, false>, &UG2Add::tickPairs<false, false>>(),
      stepFor<UG2Add, &UG2Add::tickPair<false, true>, &UG2Add::tickPairs<false, true>>() },
    { stepFor<UG2Add, &UG2Add::tickPair<true, false>, &UG2Add::tickPairs<true, false>>(),
      stepFor<UG2Add, &UG2Add::tickPair<true, true>, &UG2Add::tickPairs<true, true>>() },
};

// Indexed by input 0's stride; these entries have a one-sample routine only.
const Module::SampleStep UG2Add::valueSteps[2] = { stepFor<UG2Add, &UG2Add::tickWithValue<false>>(),
                                                   stepFor<UG2Add, &UG2Add::tickWithValue<true>>() };
