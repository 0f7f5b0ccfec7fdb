/*
 * Plays a run of steps over two inputs and one output in a shared buffer, once with stepWith in a
 * loop and once with stepsWith, and demands equal samples and equal final cursors. Each case
 * starts both ways from identical buffers and differs in how the inputs overlap the output.
 */
#include "engine/ugens/arithmetic/BinaryCursors.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include <xmmintrin.h>

namespace
{
// Both overloads add first and halve second, so four samples at once round like single ones and
// can be compared exactly.
struct HalfSum
{
    float operator() (float a, float b) const noexcept { return 0.5f * (a + b); }
    __m128 operator() (__m128 a, __m128 b) const noexcept { return _mm_mul_ps (_mm_set1_ps (0.5f), _mm_add_ps (a, b)); }
};

// Where each input starts, in samples from the output's start, in one
// shared buffer; the second input holds one value unless it moves.
struct OverlapCase
{
    const char* name;
    int input0;
    int input1;
    bool input1Moves;
};

std::ostream& operator<< (std::ostream& stream, const OverlapCase& c)
{
    return stream << c.name;
}

class CursorOverlaps : public ::testing::TestWithParam<OverlapCase>
{
};

// Eleven steps make two groups of four and a remainder of three.
constexpr int runLength = 11;
// An input at -8 then starts at index 0, and one at 12 ends at 8 + 12 + 10 = 30, inside the 32.
constexpr int outputAt = 8;

std::array<float, 32> startingBuffer()
{
    std::array<float, 32> buffer {};
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = 0.25f * static_cast<float> (i) - 1.0f;
    return buffer;
}

BinaryCursors cursorsInto (std::array<float, 32>& buffer, const OverlapCase& c)
{
    BinaryCursors io;
    io.output = buffer.data() + outputAt;
    io.input0 = buffer.data() + outputAt + c.input0;
    io.input1 = buffer.data() + outputAt + c.input1;
    return io;
}
} // namespace

// However the inputs lie against the output, the run makes the samples and
// leaves the cursors where one step at a time does.
TEST_P (CursorOverlaps, RunFourAtATimeAsOneAtATime)
{
    const OverlapCase& c = GetParam();
    auto expected = startingBuffer();
    BinaryCursors one = cursorsInto (expected, c);
    for (int i = 0; i < runLength; ++i)
    {
        // The inputs are read anew at each step: with input0 at -1, step 1 reads index 8, which
        // step 0 has just written.
        if (c.input1Moves)
            one.stepWith<true, true> (HalfSum() (one.input0[0], one.input1[0]));
        else
            one.stepWith<true, false> (HalfSum() (one.input0[0], one.input1[0]));
    }

    auto actual = startingBuffer();
    BinaryCursors run = cursorsInto (actual, c);
    if (c.input1Moves)
        run.stepsWith<true, true> (runLength, HalfSum());
    else
        run.stepsWith<true, false> (runLength, HalfSum());

    EXPECT_EQ (actual, expected);
    // The two runs use separate buffers, so cursors compare as offsets.
    EXPECT_EQ (run.output - actual.data(), one.output - expected.data());
    EXPECT_EQ (run.input0 - actual.data(), one.input0 - expected.data());
    EXPECT_EQ (run.input1 - actual.data(), one.input1 - expected.data());
}

// ThreeBehind reads at step 3 what step 0 wrote, inside one group of four. HeldInsideTheOutput
// holds index 11, which step 3 overwrites, so later steps must use the new value.
INSTANTIATE_TEST_SUITE_P (
    Inputs, CursorOverlaps,
    ::testing::Values (OverlapCase { "Apart", 12, -8, true }, OverlapCase { "InPlace", 0, 0, true },
                       OverlapCase { "OneBehind", -1, -8, true }, OverlapCase { "ThreeBehind", 12, -3, true },
                       OverlapCase { "FourBehind", -4, -8, true }, OverlapCase { "AheadOfTheOutput", 2, -8, true },
                       OverlapCase { "HeldInsideTheOutput", -8, 3, false },
                       OverlapCase { "HeldBeforeTheOutput", -8, -1, false }),
    [] (const auto& info) { return std::string (info.param.name); });
