/*
 * Drives the phasor with frequencies in Hz and checks its two outputs, the phase in [0, 1) and the
 * increment per sample. The increment is the frequency's magnitude divided by the sample rate,
 * held at 0.5, and the phase is put out before it is advanced. Constant and varying inputs,
 * different block splits and a feedback loop all have to agree on the same phases. Exact
 * comparisons are used where a rounding difference would matter to a reader of the phase.
 */
#include "tests/engine/ugens/ControlSignal.h"
#include "tests/engine/ugens/SplitRendering.h"
#include "tests/engine/ugens/UGenHarness.h"

#include "engine/ugens/oscillators/UGPhasorHz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr int phasorHzType = 16;
constexpr int phasorId = 10;

// A phasor at a constant frequency, phase on channel 0, increment on 1.
std::vector<std::vector<float>> renderConstant (float frequency, float sampleRate, const std::vector<int>& blocks)
{
    UGenHarness harness (0, sampleRate);
    harness.add (phasorHzType, phasorId);
    harness.feedConstant (frequency, phasorId, 0);
    harness.bind (0, phasorId, 0);
    harness.bind (1, phasorId, 1);
    return harness.render ({}, blocks);
}

// NaN fails both comparisons too. A failed ASSERT leaves only this helper, which has to return
// void for it; the calling test goes on.
void expectValidPhases (const std::vector<float>& phases)
{
    for (const float p : phases)
    {
        ASSERT_GE (p, 0.0f);
        ASSERT_LT (p, 1.0f);
    }
}
} // namespace

TEST (UGPhasorHz, ConstantFrequencyAdvancesByItsShareOfTheRateAndCarriesTheRemainderOverTheWrap)
{
    const auto out = renderConstant (1000.0f, 44100.0f, { 100 });
    const float increment = 1000.0f / 44100.0f;
    EXPECT_NEAR (out[1][0], 0.022676f, 1e-6f);
    EXPECT_FLOAT_EQ (out[1][99], increment);
    // The first sample is phase 0, and 44 increments of 0.0226757 reach 0.9977, still below 1.
    for (int k = 0; k < 45; ++k)
        EXPECT_NEAR (out[0][static_cast<std::size_t> (k)], k * increment, 1e-6f) << k;
    // 45 increments make 1.0204; the wrap keeps the 0.0204 instead of starting again at 0, or the
    // pitch would drift.
    EXPECT_NEAR (out[0][45], 45.0f * increment - 1.0f, 1e-5f);
    EXPECT_NEAR (out[0][45], 0.0204f, 1e-4f);
    expectValidPhases (out[0]);
}

TEST (UGPhasorHz, IncrementFollowsTheFrequencyMagnitudeUpToHalfTheRate)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float frequency;
        float expectedIncrement;
    } cases[] = {
        { 480.0f, 0.01f },  // plain
        { -480.0f, 0.01f }, // runs forward like its magnitude
        { 30000.0f, 0.5f }, // above half the rate: held at 0.5
        { 1.0e30f, 0.5f },  // enormous
        { 0.0f, 0.0f },     // stands still
        { nan, 0.0f },      // counts as 0 Hz, the slice still ends
    };
    for (const auto& c : cases)
    {
        // Two blocks, so that the last sample also shows the increment kept over a block boundary.
        const auto out = renderConstant (c.frequency, 48000.0f, { 300, 700 });
        EXPECT_NEAR (out[1][0], c.expectedIncrement, 1e-7f) << c.frequency;
        EXPECT_NEAR (out[1][999], c.expectedIncrement, 1e-7f) << c.frequency;
        expectValidPhases (out[0]);
    }
}

TEST (UGPhasorHz, HalfTheRateAlternatesBetweenTwoPhases)
{
    const auto out = renderConstant (30000.0f, 48000.0f, { 64 });
    // 30000 Hz is held at an increment of 0.5, which floats add without rounding, so exact
    // equality is fair.
    for (std::size_t k = 0; k < 64; ++k)
        EXPECT_EQ (out[0][k], k % 2 == 0 ? 0.0f : 0.5f) << k;
}

TEST (UGPhasorHz, ChangeWithinThresholdKeepsTheIncrement)
{
    UGenHarness harness (1, 48000.0f);
    harness.add (phasorHzType, phasorId);
    harness.feed (0, phasorId, 0);
    harness.bind (1, phasorId, 1);
    std::vector<float> frequency (30, 1.0f);
    // Three stretches of ten samples: 1, then 1.00003, then 1.00005, the second fill overwriting
    // the end of the first.
    std::fill (frequency.begin() + 10, frequency.end(), 1.00003f);
    std::fill (frequency.begin() + 20, frequency.end(), 1.00005f);
    const auto out = harness.render ({ frequency }, { 30 });
    const float inverse = 1.0f / 48000.0f;
    EXPECT_EQ (out[1][5], 1.0f * inverse);
    EXPECT_EQ (out[1][15], 1.0f * inverse);
    // The comparison is with the frequency last taken, not with the previous sample: 1.00005 is
    // only 0.00002 above its neighbour but 0.00005 above the held 1, and so it gets through.
    EXPECT_EQ (out[1][25], 1.00005f * inverse);
}

TEST (UGPhasorHz, NanOnAVaryingInputHoldsThePhase)
{
    UGenHarness harness (1, 48000.0f);
    harness.add (phasorHzType, phasorId);
    harness.feed (0, phasorId, 0);
    harness.bind (0, phasorId, 0);
    std::vector<float> frequency (40, 480.0f);
    std::fill (frequency.begin() + 10, frequency.begin() + 20, std::numeric_limits<float>::quiet_NaN());
    const auto out = harness.render ({ frequency }, { 40 });
    // Ten samples of 0.01 reach 0.1. The ten NaN samples add nothing, so sample 20 is still 0.1
    // and the phase moves on from there without having turned into NaN.
    EXPECT_NEAR (out[0][10], 0.1f, 1e-6f);
    EXPECT_NEAR (out[0][20], 0.1f, 1e-6f);
    EXPECT_NEAR (out[0][21], 0.11f, 1e-6f);
}

TEST (UGPhasorHz, OutputDoesNotDependOnBlockBoundaries)
{
    std::vector<float> frequency (1000);
    // Sweeps between 100 and 1700 Hz, so the increment keeps changing inside blocks and across
    // their boundaries.
    for (std::size_t k = 0; k < frequency.size(); ++k)
        frequency[k] = 900.0f + 800.0f * std::sin (0.01f * static_cast<float> (k));

    expectSameOverSplits (unevenSplits(),
                          [&] (const std::vector<int>& blocks)
                          {
                              // A new harness for each split starts the phase from 0 again.
                              UGenHarness harness (1, 48000.0f);
                              harness.add (phasorHzType, phasorId);
                              harness.feed (0, phasorId, 0);
                              harness.bind (0, phasorId, 0);
                              return harness.render ({ frequency }, blocks)[0];
                          });
    // Even an ulp of phase would move a modulated delay read: a constant
    // frequency must wrap on the same samples with the same rounding too.
    expectSameOverSplits (unevenSplits(), [] (const std::vector<int>& blocks)
                          { return renderConstant (1234.5f, 48000.0f, blocks)[0]; });
}

TEST (UGPhasorHz, TickInAFeedbackLoopMatchesTheBlockRoutine)
{
    const auto plain = renderConstant (1234.5f, 48000.0f, { 1000 });
    UGenHarness harness (0, 48000.0f);
    openLoop (harness, 20, 21);
    harness.add (phasorHzType, phasorId);
    // The frequency enters at module 21 and reaches the phasor through the loop, not through a
    // direct feed.
    harness.feedConstant (1234.5f, 21, 0);
    closeLoop (harness, 20, 21, phasorId, 0);
    harness.bind (0, phasorId, 0);
    harness.bind (1, phasorId, 1);
    const auto looped = harness.render ({}, { 1000 });
    // Outside a loop the phasor would be rendered like the plain one, and the comparison below
    // would be empty.
    ASSERT_TRUE (harness.module<UGPhasorHz> (phasorId).isInFeedbackLoop());
    for (std::size_t k = 0; k < 1000; ++k)
    {
        ASSERT_EQ (looped[0][k], plain[0][k]) << k;
        ASSERT_EQ (looped[1][k], plain[1][k]) << k;
    }
}
