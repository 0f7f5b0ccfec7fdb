#include "engine/ugens/routing/UGLinearCrossfade.h"

#include "engine/EngineConstants.h"
#include "engine/ugens/shared/SignalLoops.h"
#include "engine/ugens/shared/SilentTick.h"
#include "engine/ugens/shared/UnitMath.h"
#include "engine/WideRegisters.h"

#include <cmath>

#include <immintrin.h>

namespace
{
// The blend one sample at a time, out of line: the tail of a wide blend,
// and the whole of it where the processor has no eight-float registers.
[[gnu::noinline]] void blendEach (float* o, const float* a, const float* b, float w, int from, int to) noexcept
{
#pragma GCC ivdep
    for (int i = from; i < to; ++i)
        o[i] = a[i] + w * (b[i] - a[i]);
}

// Eight samples a pass: the compiler's four-wide loop spent more on its
// set-up and tail than a short slice blends.
[[gnu::target ("avx"), gnu::noinline]] void blendWide (float* o, const float* a, const float* b, float w,
                                                       int numSamples) noexcept
{
    const __m256 weight = _mm256_set1_ps (w);
    int i = 0;
    for (; i + 8 <= numSamples; i += 8)
    {
        const __m256 a0 = _mm256_loadu_ps (a + i);
        _mm256_storeu_ps (o + i,
                          _mm256_add_ps (a0, _mm256_mul_ps (weight, _mm256_sub_ps (_mm256_loadu_ps (b + i), a0))));
    }
    if (i < numSamples)
        blendEach (o, a, b, w, i, numSamples);
}
} // namespace

UGLinearCrossfade::UGLinearCrossfade()
{
    numInputs = 3;
    numOutputs = 1;
    holdsWhenConstant = true;
}

void UGLinearCrossfade::bindPorts()
{
    inputs.bind (0, &inA);
    inputs.bind (1, &inB);
    inputs.bind (2, &inPosition);
    outputs.bind (0, &out);
}

bool UGLinearCrossfade::prepare() noexcept
{
    const std::uint64_t key = inputs.flagsKey<3>();
    return decision.restore (key, outputs) || decide (key);
}

bool UGLinearCrossfade::decide (std::uint64_t key) noexcept
{
    strideA = inputs.stride (0);
    strideB = inputs.stride (1);
    stridePosition = inputs.stride (2);
    if (inputs.isSilent (0) && inputs.isSilent (1))
        outputs.markSilent (0);
    if (inputs.isAudioRate (0) || inputs.isAudioRate (1) || inputs.isAudioRate (2))
        outputs.markAudioRate (0);
    filling = inputs.isConstant (0) && inputs.isConstant (1) && inputs.isConstant (2);
    bothMove = strideA == 1 && strideB == 1;
    decision.keep (key, outputs);
    return true;
}

// Two moving inputs mixed at a weight strictly between 0 and 1, as a dry/wet
// blend nearly always is, go straight to the blend: a short slice then pays
// for no tests or set-up of the other routines.
void UGLinearCrossfade::process (int numSamples) noexcept
{
    if (bothMove && stridePosition == 0)
    {
        const float w = unitmath::clamp01 (*inPosition + offset);
        if (w > unitmath::zeroThreshold && std::abs (w - 1.0f) > unitmath::zeroThreshold)
        {
            blendMoving (w, numSamples);
            return;
        }
    }
    processAny (numSamples);
}

void UGLinearCrossfade::processAny (int numSamples) noexcept
{
    if (outputs.isSilent (0))
    {
        outputs.skip (0);
        inPosition += numSamples * stridePosition;
    }
    else if (stridePosition == 0)
        processConstantPosition (UGLinearCrossfade::filledOutputs() ? engine::maxSliceLength : numSamples);
    else
        processVaryingPosition (numSamples);
}

void UGLinearCrossfade::tick() noexcept
{
    if (! tickSilence (outputs, inPosition, stridePosition))
        process (1);
}

void UGLinearCrossfade::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        offset = message.getFloatValue();
}

void UGLinearCrossfade::processConstantPosition (int numSamples) noexcept
{
    const float w = unitmath::clamp01 (*inPosition + offset);
    if (inputs.isSilent (0))
        scale (inB, strideB, w, numSamples);
    else if (inputs.isSilent (1))
        scale (inA, strideA, 1.0f - w, numSamples);
    else if (w <= unitmath::zeroThreshold)
        copy (inA, strideA, numSamples);
    else if (std::abs (w - 1.0f) <= unitmath::zeroThreshold)
        copy (inB, strideB, numSamples);
    else
    {
        // Every port has a buffer of its own, so the output never overlaps
        // an input but in place: the loop needs no overlap test.
#pragma GCC ivdep
        for (int i = 0; i < numSamples; ++i)
            out[i] = inA[i * strideA] + w * (inB[i * strideB] - inA[i * strideA]);
        out += numSamples;
    }
    inA += numSamples * strideA;
    inB += numSamples * strideB;
}

// The blend of two moving inputs. Every port has a buffer of its own, so
// the output never overlaps an input but in place, where each sample reads
// only its own place.
void UGLinearCrossfade::blendMoving (float w, int numSamples) noexcept
{
    // Kept apart from the members, which the stores could reach as far as
    // the compiler can tell.
    const float* const a = inA;
    const float* const b = inB;
    float* const o = out;
    if (hasWideRegisters)
        blendWide (o, a, b, w, numSamples);
    else
        blendEach (o, a, b, w, 0, numSamples);
    out = o + numSamples;
    inA = a + numSamples;
    inB = b + numSamples;
}

void UGLinearCrossfade::processVaryingPosition (int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float w = unitmath::clamp01 (inPosition[i] + offset);
        const float a = inA[i * strideA];
        out[i] = a + w * (inB[i * strideB] - a);
    }
    out += numSamples;
    inA += numSamples * strideA;
    inB += numSamples * strideB;
    inPosition += numSamples;
}

// A source that holds one value (stride 0) gives one product for the
// whole slice; a moving one is read in a loop over contiguous samples.
void UGLinearCrossfade::scale (const float* source, int stride, float weight, int numSamples) noexcept
{
    signalloops::map (out, source, stride, numSamples, [weight] (float x) noexcept { return weight * x; });
    out += numSamples;
}

void UGLinearCrossfade::copy (const float* source, int stride, int numSamples) noexcept
{
    signalloops::copy (out, source, stride, numSamples);
    out += numSamples;
}
