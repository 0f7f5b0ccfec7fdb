/*
 * Checks the wrapping of a signal into the range of a divisor, both through the static function
 * and through modules patched into a harness. The patched tests feed an input, bind an output,
 * render it in blocks and compare exact samples or port flags. The last one closes a loop around
 * the module and takes repeated calls of the static function as its reference.
 */
#include "tests/engine/ugens/UGenHarness.h"

#include "engine/ugens/arithmetic/UGWrap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int wrapId = 10;

// One row: a constant input x, the divisor sent as a value message, and the exact sample wanted in
// the whole block.
struct WrapCase
{
    float divisor;
    float x;
    float expected;
};

class UGWrapCases : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P (UGWrapCases, ReducesModuloTheDivisorWithItsSign)
{
    const WrapCase c = GetParam();
    UGenHarness patch (1);
    patch.add (UGWrap::typeId, wrapId);
    patch.feed (0, wrapId, 0);
    patch.bind (0, wrapId, 0);
    const auto out =
        patch.render ({ std::vector<float> (8, c.x) }, { 8 }, { makeValueMessage (c.divisor).toOutputModule (wrapId) });
    for (float y : out[0])
        EXPECT_EQ (y, c.expected) << "x " << c.x << ", divisor " << c.divisor;
}

// The result takes the divisor's sign: -0.25 over 1 gives 0.75, and 0.25 over -1 gives -0.75. An
// exact multiple gives 0 for 3 over 1, but the divisor itself when x has the opposite sign: -1
// over 1 gives 1. A divisor of 0 passes x unchanged.
INSTANTIATE_TEST_SUITE_P (Table, UGWrapCases,
                          ::testing::Values (WrapCase { 1.0f, 1.25f, 0.25f }, WrapCase { 1.0f, -0.25f, 0.75f },
                                             WrapCase { 1.0f, 3.0f, 0.0f }, WrapCase { 1.0f, -1.0f, 1.0f },
                                             WrapCase { -1.0f, 0.25f, -0.75f }, WrapCase { -1.0f, -0.25f, -0.25f },
                                             WrapCase { -1.0f, 1.0f, -1.0f }, WrapCase { 0.0f, 2.5f, 2.5f },
                                             WrapCase { 0.0f, -3.0f, -3.0f }, WrapCase { 0.5f, 1.75f, 0.25f }));

TEST (UGWrap, NaNInputOrDivisorGivesNaN)
{
    EXPECT_TRUE (std::isnan (UGWrap::wrap (std::nanf (""), 1.0f)));
    EXPECT_TRUE (std::isnan (UGWrap::wrap (0.5f, std::nanf (""))));
}

TEST (UGWrap, DefaultDivisorIsOne)
{
    UGenHarness patch (1);
    patch.add (UGWrap::typeId, wrapId);
    patch.feed (0, wrapId, 0);
    patch.bind (0, wrapId, 0);
    const auto out = patch.render ({ std::vector<float> (4, 7.5f) }, { 4 });
    EXPECT_EQ (out[0][3], 0.5f);
}

TEST (UGWrap, KeepsTheFlagsOfItsInput)
{
    UGenHarness patch (0);
    patch.add (UGWrap::typeId, wrapId);
    // The second module gets no input, so its output must be flagged silent, while the first turns
    // the constant 2.25 into a constant 0.25 that is not silent.
    patch.add (UGWrap::typeId, wrapId + 1);
    patch.feedConstant (2.25f, wrapId, 0);
    patch.bind (0, wrapId, 0);
    patch.bind (1, wrapId + 1, 0);
    const auto out = patch.render ({}, { 16 });
    const auto& constantPorts = patch.module<UGWrap> (wrapId).getOutputPorts();
    EXPECT_TRUE (constantPorts.isConstant (0));
    EXPECT_FALSE (constantPorts.isSilent (0));
    EXPECT_EQ (out[0][15], 0.25f);
    EXPECT_TRUE (patch.module<UGWrap> (wrapId + 1).getOutputPorts().isSilent (0));
    EXPECT_EQ (out[1][15], 0.0f);
}

// A phase accumulator: y[n] = wrap(x[n] + y[n-1]), which runs UGWrap's tick.
TEST (UGWrap, WrapsInsideAFeedbackLoopAcrossAnySplit)
{
    // The increments average about 0.0133, so 1000 frames wrap some 13 times.
    std::vector<float> increments (1000);
    for (std::size_t i = 0; i < increments.size(); ++i)
        increments[i] = 0.013f + 0.0001f * static_cast<float> (i % 7);
    std::vector<float> expected;
    float y = 0.0f;
    // The wrapped value is fed back, not the raw sum, as in the patch below.
    for (float x : increments)
        expected.push_back (y = UGWrap::wrap (x + y, 1.0f));

    for (const auto& blocks : unevenSplits())
    {
        UGenHarness patch (1);
        patch.add (testmodules::adderType, 9);
        patch.add (UGWrap::typeId, wrapId);
        patch.feed (0, 9, 0);
        // Wrap output to adder input 1 and adder output to wrap input close the loop; the adder
        // therefore reads the sample from one frame before.
        patch.connect (wrapId, 0, 9, 1);
        patch.connect (9, 0, wrapId, 0);
        patch.bind (0, wrapId, 0);
        const auto out = patch.render ({ increments }, blocks);
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ (out[0][i], expected[i]) << "frame " << i;
    }
}
} // namespace
