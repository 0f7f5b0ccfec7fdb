/*
 * Switches each sample between two sources by comparing a selector with 0.5. prepare reuses its
 * last decision when the three inputs' flags repeat; otherwise decide works out the strides and
 * output flags anew. process goes by those flags first and then by the selector's stride, so the
 * loop that compares every sample runs only when the selector moves. Each branch of process takes
 * care of the output cursor, while process itself advances the three read cursors at its end.
 */
#include "engine/ugens/routing/UGSelectIn.h"

#include "engine/ugens/shared/SilentTick.h"

#include <emmintrin.h>

UGSelectIn::UGSelectIn()
{
    numInputs = 3;
    numOutputs = 1;
    holdsWhenConstant = true;
}

void UGSelectIn::bindPorts()
{
    inputs.bind (0, &inA);
    inputs.bind (1, &inB);
    inputs.bind (2, &inSelector);
    outputs.bind (0, &out);
}

bool UGSelectIn::prepare() noexcept
{
    const std::uint64_t key = inputs.flagsKey<3>();
    return decision.restore (key, outputs) || decide (key);
}

bool UGSelectIn::decide (std::uint64_t key) noexcept
{
    strideA = inputs.stride (0);
    strideB = inputs.stride (1);
    strideSelector = inputs.stride (2);
    bConnected = inputs.isConnected (1);
    // An unconnected B may still give a nonzero B value, so a silent A alone does not make the
    // output silent.
    if (inputs.isSilent (0) && bConnected && inputs.isSilent (1))
        outputs.markSilent (0);
    else if (inputs.isConstant (0) && inputs.isConstant (1) && inputs.isConstant (2))
        outputs.markConstant (0);
    if (inputs.isAudioRate (0))
        outputs.markAudioRate (0);
    decision.keep (key, outputs);
    return true;
}

float UGSelectIn::pick (float a, float b, float selector) const noexcept
{
    if (selectsA (selector))
        return a;
    return bConnected ? b : bValue;
}

void UGSelectIn::process (int numSamples) noexcept
{
    if (outputs.isSilent (0))
        outputs.skip (0);
    else if (outputs.isConstant (0))
        outputs.write (0, pick (*inA, *inB, *inSelector));
    else if (strideSelector == 0)
        processConstantSelector (numSamples);
    else
        processAudioRateSelector (numSamples);
    inA += numSamples * strideA;
    inB += numSamples * strideB;
    inSelector += numSamples * strideSelector;
}

void UGSelectIn::processConstantSelector (int numSamples) noexcept
{
    // One selector value rules the whole call, so the source is chosen once. Only a pick of an
    // unconnected B ends in the fill with the B value.
    const bool takeA = selectsA (*inSelector);
    const float* const source = takeA ? inA : inB;
    const int stride = takeA ? strideA : strideB;
    if (takeA || bConnected)
        for (int i = 0; i < numSamples; ++i)
            out[i] = source[i * stride];
    else
        for (int i = 0; i < numSamples; ++i)
            out[i] = bValue;
    out += numSamples;
}

// One loop per kind of source (samples or a single value), so that each
// reads contiguous memory. A pick only copies bits, so four picks at once
// through a mask give the very samples of one pick at a time.
template <bool aMoves, bool bMoves>
void UGSelectIn::selectSamples (float* o, const float* selector, const float* a, const float* b,
                                int numSamples) noexcept
{
    const __m128 halves = _mm_set1_ps (0.5f);
    const __m128 aValues = _mm_set1_ps (a[0]);
    const __m128 bValues = _mm_set1_ps (b[0]);
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        // Each lane becomes all ones (take A) or all zeros (take B): selectors 0.2, 0.7, 0.5, 0.4
        // give A, B, B, A. A NaN compares false here as it does in selectsA, so both loops agree.
        const __m128 takesA = _mm_cmplt_ps (_mm_loadu_ps (selector + i), halves);
        const __m128 fromA = aMoves ? _mm_loadu_ps (a + i) : aValues;
        const __m128 fromB = bMoves ? _mm_loadu_ps (b + i) : bValues;
        _mm_storeu_ps (o + i, _mm_or_ps (_mm_and_ps (takesA, fromA), _mm_andnot_ps (takesA, fromB)));
    }
    // Takes the remainder: of 10 samples, numbers 8 and 9 land here.
    for (; i < numSamples; ++i)
        o[i] = selectsA (selector[i]) ? a[aMoves ? i : 0] : b[bMoves ? i : 0];
}

void UGSelectIn::processAudioRateSelector (int numSamples) noexcept
{
    // An unconnected B is read through a pointer to the single float bValue, so it must not count
    // as moving, or the loop would read past it.
    const bool bMoves = bConnected && strideB != 0;
    const float* const b = bConnected ? inB : &bValue;
    if (strideA != 0 && bMoves)
        selectSamples<true, true> (out, inSelector, inA, b, numSamples);
    else if (strideA != 0)
        selectSamples<true, false> (out, inSelector, inA, b, numSamples);
    else if (bMoves)
        selectSamples<false, true> (out, inSelector, inA, b, numSamples);
    else
        selectSamples<false, false> (out, inSelector, inA, b, numSamples);
    out += numSamples;
}

void UGSelectIn::tick() noexcept
{
    if (! tickSilence (outputs, inSelector, strideSelector))
        process (1);
}

void UGSelectIn::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        bValue = message.getFloatValue();
}
