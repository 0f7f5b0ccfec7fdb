#include "engine/ugens/oscillators/UGLFO.h"

#include "engine/WideRegisters.h"

#include <cmath>

#include <immintrin.h>

namespace
{
// Parabolic approximation of sin(2 pi p).
inline float sineOf (float p) noexcept
{
    const float x = (p - 0.5f) * 6.2831855f;
    return -(1.2732395f * x - 0.4052847f * x * std::fabs (x));
}

inline float triangleOf (float p) noexcept
{
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}
} // namespace

UGLFO::UGLFO()
{
    numInputs = 2;
    numOutputs = 1;
}

void UGLFO::bindPorts()
{
    inputs.bind (0, &input);
    inputs.bind (1, &use);
    outputs.bind (0, &output);
    selectShape (triangle);
}

void UGLFO::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Shape)
        selectShape (message.getIntValue());
}

void UGLFO::selectShape (int shape) noexcept
{
    // The shape the unused slices had works out their last output, which a
    // smoothed shape goes on from.
    if (lastPhasePending)
    {
        lastOutput = lastOfUnused (lastPhase);
        lastPhasePending = false;
    }
    switch (shape)
    {
        case smoothedSaw:
            processRoutine = &UGLFO::processSmoothedSaw;
            smoothed = true;
            break;
        case sine:
            processRoutine = hasWideRegisters ? &UGLFO::processSineWide : &UGLFO::processSine;
            smoothed = false;
            lastOfUnused = &sineOf;
            break;
        case triangle:
            processRoutine = &UGLFO::processTriangle;
            smoothed = false;
            lastOfUnused = &triangleOf;
            break;
        case smoothedSquare:
            processRoutine = &UGLFO::processSmoothedSquare;
            smoothed = true;
            break;
        default: break;
    }
}

// A smoothed shape keeps moving toward a constant phase's value, so its
// output is only constant when it is not smoothed; marking it constant would
// make readers see the smoothing advance once per slice, wherever the slices
// happen to fall.
bool UGLFO::prepare() noexcept
{
    stride = inputs.stride (0);
    unused = inputs.isConnected (1) && inputs.isSilent (1) && ! smoothed;
    if (inputs.isSilent (0) || unused)
        outputs.markSilent (0);
    else if (inputs.isConstant (0) && ! smoothed)
        outputs.markConstant (0);
    return true;
}

// Every routine writes all samples whatever the flags, so that the smoothed
// shapes' memory advances the same way in every slice.
void UGLFO::process (int numSamples) noexcept
{
    if (unused)
    {
        processUnused (numSamples);
        return;
    }
    lastPhasePending = false;
    (this->*processRoutine) (numSamples);
}

// Feedback readers read the buffer itself, so a silent tick leaves a zero
// there once the shape has moved its memory on.
void UGLFO::tick() noexcept
{
    process (1);
    if (outputs.isSilent (0))
        output[-1] = 0.0f;
}

// An unsmoothed shape's last output depends on the last phase alone, and
// only a smoothed shape chosen later reads it: the phase is kept, and the
// shape worked out for it only then. The silent output's place is left as
// it is, since no reader reads it.
void UGLFO::processUnused (int numSamples) noexcept
{
    lastPhase = input[(numSamples - 1) * stride];
    lastPhasePending = true;
    input += numSamples * stride;
    ++output;
}

void UGLFO::processSmoothedSaw (int numSamples) noexcept
{
    float y = lastOutput;
    for (int i = 0; i < numSamples; ++i)
    {
        const float p = *input;
        input += stride;
        y += ((2.0f * p - 1.0f) - y) * 0.25f;
        *output++ = y;
    }
    lastOutput = y;
}

// Free of state, so the compiler vectorises the loop. Phases that follow
// one another, as a phasor writes them, go four at a time by sineOf's own
// operations in their order, with the constants loaded once: the loop the
// compiler makes for any stride spreads each of them across the lanes on
// every call.
void UGLFO::processSine (int numSamples) noexcept
{
    const float* in = input;
    float* out = output;
    const int step = stride;
    if (step == 1)
    {
        const __m128 half = _mm_set1_ps (0.5f);
        const __m128 twoPi = _mm_set1_ps (6.2831855f);
        const __m128 linear = _mm_set1_ps (1.2732395f);
        const __m128 bend = _mm_set1_ps (0.4052847f);
        const __m128 magnitudeBits = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
        const __m128 signBit = _mm_castsi128_ps (_mm_set1_epi32 (static_cast<int> (0x80000000u)));
        int i = 0;
        for (; i + 4 <= numSamples; i += 4)
        {
            const __m128 x = _mm_mul_ps (_mm_sub_ps (_mm_loadu_ps (in + i), half), twoPi);
            const __m128 bent = _mm_mul_ps (_mm_mul_ps (bend, x), _mm_and_ps (x, magnitudeBits));
            _mm_storeu_ps (out + i, _mm_xor_ps (_mm_sub_ps (_mm_mul_ps (linear, x), bent), signBit));
        }
        for (; i < numSamples; ++i)
            out[i] = sineOf (in[i]);
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
            out[i] = sineOf (in[i * step]);
    }
    input += numSamples * step;
    output += numSamples;
    lastOutput = output[-1];
}

// processSine where the processor has eight-float registers: following
// phases go eight at a time, by the same operations in the same order.
void UGLFO::processSineWide (int numSamples) noexcept
{
    if (stride != 1)
    {
        processSine (numSamples);
        return;
    }
    const float* const in = input;
    float* const out = output;
    const __m256 half = _mm256_set1_ps (0.5f);
    const __m256 twoPi = _mm256_set1_ps (6.2831855f);
    const __m256 linear = _mm256_set1_ps (1.2732395f);
    const __m256 bend = _mm256_set1_ps (0.4052847f);
    const __m256 magnitudeBits = _mm256_castsi256_ps (_mm256_set1_epi32 (0x7fffffff));
    const __m256 signBit = _mm256_castsi256_ps (_mm256_set1_epi32 (static_cast<int> (0x80000000u)));
    int i = 0;
    for (; i + 8 <= numSamples; i += 8)
    {
        const __m256 x = _mm256_mul_ps (_mm256_sub_ps (_mm256_loadu_ps (in + i), half), twoPi);
        const __m256 bent = _mm256_mul_ps (_mm256_mul_ps (bend, x), _mm256_and_ps (x, magnitudeBits));
        _mm256_storeu_ps (out + i, _mm256_xor_ps (_mm256_sub_ps (_mm256_mul_ps (linear, x), bent), signBit));
    }
    for (; i < numSamples; ++i)
        out[i] = sineOf (in[i]);
    input = in + numSamples;
    output = out + numSamples;
    lastOutput = output[-1];
}

void UGLFO::processTriangle (int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        *output++ = triangleOf (*input);
        input += stride;
    }
    lastOutput = output[-1];
}

void UGLFO::processSmoothedSquare (int numSamples) noexcept
{
    float y = lastOutput;
    for (int i = 0; i < numSamples; ++i)
    {
        const float p = *input;
        input += stride;
        y += ((p < 0.5f ? -1.0f : 1.0f) - y) * 0.2f;
        *output++ = y;
    }
    lastOutput = y;
}
