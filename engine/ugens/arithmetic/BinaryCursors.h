#pragma once

#include "engine/ModuleInputPorts.h"
#include "engine/ModuleOutputPorts.h"
#include "engine/ugens/shared/SignalLoops.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <xmmintrin.h>

// Read positions, strides and write cursor of a unit with two inputs and one
// output, with the loops its routines share. Block loops read input k at
// i × stride k and leave every position n × stride further on; a one-sample
// step writes one value and moves each input by its stride.
struct BinaryCursors
{
    const float* input0 = nullptr;
    const float* input1 = nullptr;
    int stride0 = 0;
    int stride1 = 0;
    float* output = nullptr;

    void bind (ModuleInputPorts& inputs, ModuleOutputPorts& outputs) noexcept
    {
        inputs.bind (0, &input0);
        inputs.bind (1, &input1);
        outputs.bind (0, &output);
    }

    void takeStrides (const ModuleInputPorts& inputs) noexcept
    {
        stride0 = inputs.stride (0);
        stride1 = inputs.stride (1);
    }

    // The silent routine: nothing written, the cursor one place on.
    void skip() noexcept { ++output; }
    // The constant routine: one sample for the whole slice.
    void writeOnce (float result) noexcept { *output++ = result; }

    template <class Op>
    void combine (int n, Op op) noexcept
    {
        signalloops::combine (output, input0, stride0, input1, stride1, n, op);
        advance (n);
    }

    // combine for input 0 moving and input 1 constant at `value`. Ports
    // never share part of a buffer (an output is at most its input, in
    // place), so the loop needs no overlap test.
    template <class Op>
    void combineMoving0 (int n, float value, Op op) noexcept
    {
        float* const out = output;
        const float* const a = input0;
#pragma GCC ivdep
        for (int i = 0; i < n; ++i)
            out[i] = op (a[i], value);
        output += n;
        input0 += n;
    }

    template <class Op>
    void map0 (int n, Op op) noexcept
    {
        signalloops::map (output, input0, stride0, n, op);
        advance (n);
    }

    template <class Op>
    void map1 (int n, Op op) noexcept
    {
        signalloops::map (output, input1, stride1, n, op);
        advance (n);
    }

    void copy0 (int n) noexcept
    {
        signalloops::copy (output, input0, stride0, n);
        advance (n);
    }

    // copy0 for an input that moves: no fill to tell apart, no empty copy
    // to skip (n is at least 1).
    void copyMoving0 (int n) noexcept
    {
        std::memcpy (output, input0, static_cast<std::size_t> (n) * sizeof (float));
        output += n;
        input0 += n;
        input1 += n * stride1;
    }

    void copy1 (int n) noexcept
    {
        signalloops::copy (output, input1, stride1, n);
        advance (n);
    }

    void step (float result) noexcept
    {
        *output++ = result;
        input0 += stride0;
        input1 += stride1;
    }

    // step for strides known when the routine was picked.
    template <bool moves0, bool moves1>
    void stepWith (float result) noexcept
    {
        *output++ = result;
        if (moves0)
            ++input0;
        if (moves1)
            ++input1;
    }

    // n steps of stepWith, four samples at a time: `op` makes a sample from
    // two floats and four from two vectors, lane by lane the same
    // arithmetic, hence the same bits. An input that would see, one sample
    // at a time, what the run itself writes takes the steps one at a time,
    // and so do the last samples short of four.
    template <bool moves0, bool moves1, class Op>
    void stepsWith (int n, Op op) noexcept
    {
        // Kept apart from the members, which the stores could reach as far
        // as the compiler can tell.
        float* const out = output;
        const float* const a = input0;
        const float* const b = input1;
        int i = 0;
        if (! seesRun<moves0> (a, out, n) && ! seesRun<moves1> (b, out, n))
        {
            const __m128 held0 = _mm_set1_ps (a[0]);
            const __m128 held1 = _mm_set1_ps (b[0]);
            for (; i + 4 <= n; i += 4)
                _mm_storeu_ps (out + i,
                               op (moves0 ? _mm_loadu_ps (a + i) : held0, moves1 ? _mm_loadu_ps (b + i) : held1));
        }
        output = out + i;
        if (moves0)
            input0 = a + i;
        if (moves1)
            input1 = b + i;
        if (i < n)
            stepOneByOne<moves0, moves1> (n - i, op);
    }

private:
    // Whether one sample at a time an input would read what the run writes
    // before four at a time have written it: a moving input up to three
    // samples behind the output, or a held one inside it.
    template <bool moves>
    static bool seesRun (const float* input, const float* out, int n) noexcept
    {
        const auto behind = reinterpret_cast<std::uintptr_t> (out) - reinterpret_cast<std::uintptr_t> (input);
        if (moves)
            return behind - 1 < 3 * sizeof (float);
        return reinterpret_cast<std::uintptr_t> (input) - reinterpret_cast<std::uintptr_t> (out)
               < static_cast<std::uintptr_t> (n) * sizeof (float);
    }

    // Out of line, so that the runs four at a time need no stack frame.
    template <bool moves0, bool moves1, class Op>
    [[gnu::noinline]] void stepOneByOne (int n, Op op) noexcept
    {
        for (int i = 0; i < n; ++i)
            stepWith<moves0, moves1> (op (input0[0], input1[0]));
    }

    void advance (int n) noexcept
    {
        output += n;
        input0 += n * stride0;
        input1 += n * stride1;
    }
};
