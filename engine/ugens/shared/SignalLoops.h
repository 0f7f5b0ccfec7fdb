#pragma once

#include "engine/FastMemory.h"
#include "engine/ugens/shared/UnitMath.h"

#include <cstddef>

// Sample loops shared by the arithmetic, routing and comparison units.
//
// An input is read at position i × stride, its stride being 0 for a constant
// input and 1 otherwise. The loops settle the strides once per call so that
// every inner loop runs over contiguous memory (or a single value) and the
// compiler can vectorise it; the results are those of the plain loop.
namespace signalloops
{
// out[i] = op(in[i × stride]) for n samples.
template <class Op>
inline void map (float* out, const float* in, int stride, int n, Op op) noexcept
{
    if (stride == 0)
    {
        const float result = op (in[0]);
        for (int i = 0; i < n; ++i)
            out[i] = result;
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = op (in[i]);
}

// out[i] = op(a[i × strideA], b[i × strideB]) for n samples.
template <class Op>
inline void combine (float* out, const float* a, int strideA, const float* b, int strideB, int n, Op op) noexcept
{
    if (strideA != 0 && strideB != 0)
    {
        for (int i = 0; i < n; ++i)
            out[i] = op (a[i], b[i]);
    }
    else if (strideA != 0)
    {
        const float bValue = b[0];
        for (int i = 0; i < n; ++i)
            out[i] = op (a[i], bValue);
    }
    else if (strideB != 0)
    {
        const float aValue = a[0];
        for (int i = 0; i < n; ++i)
            out[i] = op (aValue, b[i]);
    }
    else
    {
        const float result = op (a[0], b[0]);
        for (int i = 0; i < n; ++i)
            out[i] = result;
    }
}

// n samples of in (a stride of 0 fills with its first sample).
inline void copy (float* out, const float* in, int stride, int n) noexcept
{
    if (stride == 0)
        fillFloats (out, in[0], static_cast<std::size_t> (n));
    else
        copyBytesFast (out, in, static_cast<std::size_t> (n) * sizeof (float));
}

// The quotient that every divider writes: a divisor within 1e-6 of zero
// gives exactly 0 instead of a huge or infinite value.
inline float guardedDivide (float numerator, float divisor) noexcept
{
    return (divisor <= unitmath::zeroThreshold && divisor >= -unitmath::zeroThreshold) ? 0.0f : numerator / divisor;
}
} // namespace signalloops
