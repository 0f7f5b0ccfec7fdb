/*
 * Checks the tables of band-limited step and ramp corrections, then the ring that adds them to a
 * naive waveform. The tables hold the residual, which is the smooth step minus the ideal one, at
 * 64 entries per sample with the jump 4 samples in. An insertion adds scaled residuals to the
 * cells ahead of the ring's position, and a sample is then made by mixNaive(), output() and
 * advance(), in that order.
 */
#include "engine/ugens/oscillators/BlepRing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr int os = BlepTables::oversampling;

float residualAt (int index)
{
    return BlepTables::get().steps()[index].residual;
}

// The band-limited step S at x = index / 64.
float stepAt (int index)
{
    // The residual has the ideal jump taken out, so adding 1 from the jump entry on gives the
    // smooth step back.
    return residualAt (index) + (index >= BlepTables::jumpDelay * os ? 1.0f : 0.0f);
}

TEST (BlepTables, StepResidualVanishesOutsideItsSpan)
{
    for (int i = 0; i < BlepTables::stepEntries; ++i)
    {
        // Exactly zero below entry 44 and above 4576; from entry 4264 on the tail only has to be
        // below 1e-6.
        if (i < 44 || i > 71 * os + os / 2)
        {
            EXPECT_EQ (residualAt (i), 0.0f) << "entry " << i;
        }
        if (i >= 66 * os + 40)
        {
            EXPECT_LT (std::abs (residualAt (i)), 1.0e-6f) << "entry " << i;
        }
    }
    EXPECT_NE (residualAt (44), 0.0f);
}

TEST (BlepTables, StepRisesThroughTheJumpAndOvershoots)
{
    EXPECT_NEAR (stepAt (2 * os), 0.0011f, 0.001f);
    EXPECT_NEAR (stepAt (3 * os), 0.0438f, 0.01f);
    EXPECT_NEAR (stepAt (4 * os - 1), 0.3456f, 0.01f);
    EXPECT_NEAR (residualAt (4 * os), -0.646f, 0.01f);

    // The smooth step crosses one half 12 to 18 entries after the jump, about a quarter of a
    // sample late.
    int half = 0;
    while (stepAt (half) < 0.5f)
        ++half;
    EXPECT_GE (half, 4 * os + 12);
    EXPECT_LE (half, 4 * os + 18);

    int peak = 4 * os;
    for (int i = 4 * os; i < 8 * os; ++i)
        if (stepAt (i) > stepAt (peak))
            peak = i;
    EXPECT_NEAR (stepAt (peak), 1.2197f, 0.005f);
    EXPECT_NEAR (peak / float (os), 5.7f, 0.1f);
}

TEST (BlepTables, DifferencesInterpolateExceptAcrossTheJump)
{
    const BlepTables::StepEntry* steps = BlepTables::get().steps();
    for (int i = 0; i + 1 < BlepTables::stepEntries; ++i)
    {
        // The residual falls from about 0.346 to -0.646 at the jump. Interpolating over that drop
        // would smear it, so the last entry before it holds the rise of the smooth step instead,
        // about 0.008.
        const float expected = i + 1 == 4 * os ? stepAt (i + 1) - stepAt (i) : residualAt (i + 1) - residualAt (i);
        EXPECT_FLOAT_EQ (steps[i].difference, expected) << "entry " << i;
    }
    EXPECT_GT (steps[4 * os - 1].difference, 0.0f);
    EXPECT_LT (steps[4 * os - 1].difference, 0.02f);
    EXPECT_EQ (steps[BlepTables::stepEntries - 1].difference, 0.0f);
}

TEST (BlepTables, RampIsTheRunningIntegralAndReturnsToZero)
{
    const float* ramps = BlepTables::get().ramps();
    double sum = 0.0;
    for (int i = 0; i <= 4568; ++i)
    {
        sum += residualAt (i);
        // The 1 is added once, not accumulated: it turns the jump entry's -0.646 into the step's
        // own 0.354. Dividing by 64 converts a sum over entries into an integral over samples.
        const double expected = (sum + (i >= 4 * os ? 1.0 : 0.0)) / os;
        ASSERT_NEAR (ramps[i], expected, 1.0e-6) << "entry " << i;
    }
    EXPECT_NEAR (ramps[4568], 0.0f, 2.0e-6f);
    for (int i = 4569; i < BlepTables::rampEntries; ++i)
        EXPECT_EQ (ramps[i], 0.0f) << "entry " << i;
}

TEST (BlepRing, CorrectedStepFollowsTheBandLimitedStepAndSettles)
{
    auto ring = std::make_unique<BlepRing>();
    ring->insertStep (0.0f, 1.0f);
    // 300 samples run past the 256 positions, so the settled level must also survive the ring's
    // shift. The output carries a gain of 2, and the naive 1 shows up 4 samples late, together
    // with the jump.
    for (int m = 0; m < 300; ++m)
    {
        ring->mixNaive (1.0f);
        const float out = ring->output();
        ring->advance();
        const float expected = m < BlepTables::taps ? 2.0f * stepAt (m * os) : 2.0f;
        EXPECT_NEAR (out, expected, 1.0e-6f) << "sample " << m;
    }
}

TEST (BlepRing, CorrectedRampSettlesOnTheIdealRamp)
{
    auto ring = std::make_unique<BlepRing>();
    ring->insertRamp (0.0f, 1.0f);
    float previous = 0.0f;
    for (int m = 0; m < 120; ++m)
    {
        ring->mixNaive (static_cast<float> (m));
        // Halving undoes the output's gain of 2, so the settled ramp reads m - 4.
        const float out = 0.5f * ring->output();
        ring->advance();
        EXPECT_GE (out, previous - 1.0e-4f) << "sample " << m;
        previous = out;
        if (m >= BlepTables::taps)
        {
            EXPECT_NEAR (out, static_cast<float> (m - BlepTables::jumpDelay), 1.0e-4f) << "sample " << m;
        }
    }
}

// An insertion time within a sample and the table position it must resolve to: tau * 64 is phase
// plus fraction. For 0.25 + 1/128 that is 16.5, so phase 16 and fraction 0.5.
struct PhaseCase
{
    float tau;
    int phase;
    float fraction;
};

class BlepRingPhase : public ::testing::TestWithParam<PhaseCase>
{
};

TEST_P (BlepRingPhase, InsertionReadsItsPhaseOfEveryTap)
{
    const PhaseCase c = GetParam();
    const BlepTables::StepEntry* steps = BlepTables::get().steps();
    auto ring = std::make_unique<BlepRing>();
    ring->insertStep (c.tau, 2.0f);
    for (int t = 0; t < BlepTables::taps; ++t)
    {
        // Neighbouring taps lie one sample apart, which is 64 entries.
        const BlepTables::StepEntry& e = steps[c.phase + os * t];
        EXPECT_FLOAT_EQ (ring->getCell (t), 2.0f * (e.residual + c.fraction * e.difference)) << "tap " << t;
    }
}

INSTANTIATE_TEST_SUITE_P (Phases, BlepRingPhase,
                          ::testing::Values (PhaseCase { 0.0f, 0, 0.0f }, PhaseCase { 0.5f, 32, 0.0f },
                                             PhaseCase { 63.0f / 64.0f, 63, 0.0f },
                                             PhaseCase { 0.25f + 1.0f / 128.0f, 16, 0.5f }));

TEST (BlepRing, InsertionAtTheLastPositionSurvivesTheShift)
{
    auto ring = std::make_unique<BlepRing>();
    for (int i = 0; i < BlepRing::positions - 1; ++i)
        ring->advance();
    // The last position before the ring starts over, so the insertion reaches into the cells
    // beyond it.
    ASSERT_EQ (ring->getPosition(), 255);
    ring->insertStep (0.5f, 1.0f);
    float taps[BlepTables::taps];
    for (int t = 0; t < BlepTables::taps; ++t)
        taps[t] = ring->getCell (255 + t);
    ring->advance();
    ASSERT_EQ (ring->getPosition(), 0);
    // The next advance moves to position 0 and brings the pending taps along, one cell earlier
    // since tap 0 belonged to the sample just passed.
    for (int t = 1; t < BlepTables::taps; ++t)
        EXPECT_EQ (ring->getCell (t - 1), taps[t]) << "tap " << t;
    // Cells past the moved taps must be cleared, or old corrections would sound again later.
    for (int i = BlepTables::taps; i < BlepRing::length; ++i)
        EXPECT_EQ (ring->getCell (i), 0.0f) << "cell " << i;
}

TEST (BlepRing, OutOfRangeTauStaysInsideTheRing)
{
    auto ring = std::make_unique<BlepRing>();
    // Negative, huge and NaN times must still pick entries within the table and write no further
    // than the taps.
    for (float tau : { -3.7f, 1.0e12f, std::nanf ("") })
        ring->insertStep (tau, 1.0f);
    for (int i = BlepTables::taps; i < BlepRing::length; ++i)
        EXPECT_EQ (ring->getCell (i), 0.0f);
    EXPECT_TRUE (std::isfinite (ring->getCell (10)));
}
} // namespace
