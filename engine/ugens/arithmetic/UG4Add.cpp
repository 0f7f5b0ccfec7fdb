/*
 * Sums four inputs, with the per-input decisions taken once per slice instead of once per sample.
 * prepare reads the input flags, stores the strides, marks the output and picks a routine, and
 * process only calls that routine, so prepare has to come first. The routines and tick share the
 * cursors set up by bindPorts and leave them where the next call goes on.
 */
#include "engine/ugens/arithmetic/UG4Add.h"

#include "engine/ugens/shared/UnitMath.h"

// Indexed by the mask prepare builds. With inputs 0 and 2 constant the mask is 1 + 4 = 5, which
// selects processPattern<5>. Entry 15 has nothing left to vary, so it is the routine that writes a
// single sum.
const UG4Add::BlockRoutine UG4Add::patternRoutines[1 << numAddends] = {
    &UG4Add::processPattern<0>,  &UG4Add::processPattern<1>,  &UG4Add::processPattern<2>,  &UG4Add::processPattern<3>,
    &UG4Add::processPattern<4>,  &UG4Add::processPattern<5>,  &UG4Add::processPattern<6>,  &UG4Add::processPattern<7>,
    &UG4Add::processPattern<8>,  &UG4Add::processPattern<9>,  &UG4Add::processPattern<10>, &UG4Add::processPattern<11>,
    &UG4Add::processPattern<12>, &UG4Add::processPattern<13>, &UG4Add::processPattern<14>, &UG4Add::processConstant,
};

UG4Add::UG4Add()
{
    numInputs = numAddends;
    numOutputs = 1;
}

void UG4Add::bindPorts()
{
    for (int k = 0; k < numAddends; ++k)
        inputs.bind (k, &in[k]);
    outputs.bind (0, &output);
}

bool UG4Add::prepare() noexcept
{
    bool allSilent = true;
    bool anyAudioRate = false;
    unsigned constantMask = 0;
    for (int k = 0; k < numAddends; ++k)
    {
        strides[k] = inputs.stride (k);
        allSilent = allSilent && inputs.isSilent (k);
        anyAudioRate = anyAudioRate || inputs.isAudioRate (k);
        if (inputs.isConstant (k))
            constantMask |= 1u << k;
    }

    if (allSilent)
    {
        outputs.markSilent (0);
        blockRoutine = &UG4Add::processSilent;
    }
    else
    {
        if (constantMask == (1u << numAddends) - 1)
            outputs.markConstant (0);
        blockRoutine = patternRoutines[constantMask];
    }
    if (anyAudioRate)
        outputs.markAudioRate (0);
    return true;
}

void UG4Add::process (int numSamples) noexcept
{
    (this->*blockRoutine) (numSamples);
}

// A silent output still puts an exact 0 where a feedback reader looks.
void UG4Add::tick() noexcept
{
    *output++ = outputs.isSilent (0) ? 0.0f : in[0][0] + in[1][0] + in[2][0] + in[3][0] + unitmath::denormalGuard;
    for (int k = 0; k < numAddends; ++k)
        in[k] += strides[k];
}

void UG4Add::handleMessage (const EngineMessage&) noexcept {}

void UG4Add::processSilent (int) noexcept
{
    // The slot is stepped over, not written; the silent mark set in prepare speaks for it.
    ++output;
}

// One value stands for the whole block, so the output moves by one slot whatever the block length,
// and the input cursors stay put.
void UG4Add::processConstant (int) noexcept
{
    *output++ = in[0][0] + in[1][0] + in[2][0] + in[3][0];
}

// The constant inputs are summed first, in input order, then the varying
// ones, in input order, and then the two partial sums.
template <unsigned ConstantMask>
void UG4Add::processPattern (int numSamples) noexcept
{
    float constantSum = 0.0f;
    bool firstConstant = true;
    for (int k = 0; k < numAddends; ++k)
    {
        if ((ConstantMask & (1u << k)) != 0)
        {
            // The first term is assigned, not added to 0, which saves an addition and keeps a
            // negative zero as it is.
            constantSum = firstConstant ? in[k][0] : constantSum + in[k][0];
            firstConstant = false;
        }
    }

    for (int i = 0; i < numSamples; ++i)
    {
        float varyingSum = 0.0f;
        bool firstVarying = true;
        for (int k = 0; k < numAddends; ++k)
        {
            if ((ConstantMask & (1u << k)) == 0)
            {
                varyingSum = firstVarying ? in[k][i] : varyingSum + in[k][i];
                firstVarying = false;
            }
        }
        // The mask is a template argument, so this choice is settled at compile time. Mask 5 gives
        // (in0 + in2) + (in1 + in3).
        output[i] = ConstantMask != 0 ? constantSum + varyingSum : varyingSum;
    }

    output += numSamples;
    // A stride of 0 keeps a cursor in place. The loop above reads varying inputs at [i], which
    // agrees with this advance when their stride is 1.
    for (int k = 0; k < numAddends; ++k)
        in[k] += numSamples * strides[k];
}
