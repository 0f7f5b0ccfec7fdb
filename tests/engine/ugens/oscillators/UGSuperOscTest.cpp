/*
 * Compares the oscillator's waveforms and sync output with formulas evaluated beside them. Each
 * test renders a patch with a chosen shape, pitch and sometimes width, then tracks the expected
 * phase from that shape's starting point. The sawtooth, pulse and triangle come out four samples
 * late with ripple around their jumps, so they are compared only away from those, while the sine
 * is compared at each sample. Further tests cover width folding and the extremes: half the sample
 * rate and NaN.
 */
#include "SuperOscPatch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace superosctest;
std::vector<std::vector<float>> renderShape (int shape, float pitch, const std::vector<int>& blocks = { frames })
{
    OscPatch osc;
    return osc.patch.render ({ std::vector<float> (frames, pitch) }, blocks, { shapeMessage (shape) });
}

// Ideal value of each shape at sample m, and how many samples m lies after
// the last jump of value or slope (large when far from any).
struct Ideal
{
    float value;
    float samplesAfterJump;
    float samplesBeforeJump;
};

// Tracks the phase the oscillator should have at sample m and measures how far it is from the
// shape's jumps.
Ideal ideal (int shape, int m, float inc, float width)
{
    const float period = 1.0f / inc;
    auto distances = [&] (float phase, std::initializer_list<float> jumps)
    {
        Ideal result { 0.0f, 1.0e9f, 1.0e9f };
        for (float c : jumps)
        {
            // With an increment of 0.01, phase 0.4 and jumps at 0 and 0.3, the distances back are
            // 40 and 10 samples and the distances ahead 60 and 90. The result keeps 10 and 60, the
            // nearest on each side.
            const float after = frac (phase - c) * period;
            result.samplesAfterJump = std::min (result.samplesAfterJump, after);
            result.samplesBeforeJump = std::min (result.samplesBeforeJump, period - after);
        }
        return result;
    };
    // The four-sample delay of the output: sample 4 shows the starting phase.
    const float j = static_cast<float> (m - 4);
    if (shape == W::sawtooth)
    {
        const float phase = frac (0.5f + j * inc);
        Ideal result = distances (phase, { 0.0f });
        // Falls from 1 at phase 0 to -1 at the end of the cycle, and is 0 at the starting phase of
        // 0.5.
        result.value = 2.0f * (0.5f - phase);
        return result;
    }
    if (shape == W::pulse)
    {
        const float phase = frac (j * inc);
        Ideal result = distances (phase, { 0.0f, width });
        result.value = phase < width ? 1.0f : -1.0f;
        return result;
    }
    const float phase = frac (0.25f + j * inc);
    // The triangle has no jump in value, but its slope turns at phase 0, where it is -1, and at
    // 0.5, where it is 1. It starts at 0.25, on the rising zero crossing.
    Ideal result = distances (phase, { 0.0f, 0.5f });
    result.value = 2.0f * (phase < 0.5f ? 2.0f * phase - 0.5f : 1.5f - 2.0f * phase);
    return result;
}

class UGSuperOscShapes : public ::testing::TestWithParam<int>
{
};

// Away from its jumps each band-limited shape follows the naive waveform,
// four samples late; near them it stays within the overshoot of a
// band-limited step (a jump of 2 overshoots by about 0.44).
TEST_P (UGSuperOscShapes, FollowsTheNaiveWaveformAwayFromItsJumps)
{
    const int shape = GetParam();
    const float inc = incrementFor (lowPitch);
    OscPatch osc (true, false, true);
    const std::vector<float> width (frames, 0.3f);
    // The empty second signal keeps the place of the sync input, so that width stays input 2.
    const auto out =
        osc.patch.render ({ std::vector<float> (frames, lowPitch), {}, width }, { frames }, { shapeMessage (shape) });
    for (int m = 4; m < frames; ++m)
    {
        const Ideal expected = ideal (shape, m, inc, 0.3f);
        const float y = out[0][static_cast<std::size_t> (m)];
        EXPECT_LT (std::abs (y), 1.5f) << "sample " << m;
        // Ripple from a jump fades slowly behind it but also begins a few samples ahead of it, so
        // both sides need a margin.
        if (expected.samplesAfterJump > 40.0f && expected.samplesBeforeJump > 8.0f)
        {
            EXPECT_NEAR (y, expected.value, 3.0e-3f) << "sample " << m;
        }
    }
}

// The sine is left out because it has no jumps; its own test checks it without any delay.
INSTANTIATE_TEST_SUITE_P (BandLimited, UGSuperOscShapes, ::testing::Values (W::sawtooth, W::pulse, W::triangle));

TEST (UGSuperOsc, SineFollowsTheSineFromPhaseZero)
{
    const float inc = incrementFor (lowPitch);
    const auto out = renderShape (W::sine, lowPitch);
    for (int m = 0; m < frames; ++m)
        ASSERT_NEAR (out[0][static_cast<std::size_t> (m)], std::sin (6.2831853f * frac (m * inc)), 1.0e-4f) << m;
}

TEST (UGSuperOsc, UnknownShapeIsTheSine)
{
    EXPECT_EQ (renderShape (7, lowPitch), renderShape (W::sine, lowPitch));
}

// At an increment of 0.5 the phase alternates between 0 and 0.5, and the sine is zero at both.
TEST (UGSuperOsc, SineAtHalfTheRateIsSilent)
{
    const auto out = renderShape (W::sine, 3.0f);
    for (float y : out[0])
        ASSERT_EQ (y, 0.0f);
}

TEST (UGSuperOsc, UnconnectedOscillatorPlaysAFallingSawtoothAtPitchZero)
{
    OscPatch osc (false);
    const auto out = osc.patch.render ({}, { frames });
    const float inc = incrementFor (0.0f);
    // The delay leaves only the small start of the band-limited signal in these samples.
    for (int m = 0; m < 4; ++m)
        EXPECT_LT (std::abs (out[0][static_cast<std::size_t> (m)]), 0.01f) << m;
    EXPECT_LT (out[0][10], out[0][5]);
    int wraps = 0;
    for (int m = 0; m < frames; ++m)
        wraps += out[1][static_cast<std::size_t> (m)] != 0.0f;
    // The sawtooth begins at phase 0.5, so half a cycle is already done when the wraps are
    // counted.
    EXPECT_EQ (wraps, static_cast<int> (0.5f + frames * inc));
}

TEST (UGSuperOsc, SyncOutputMarksEachWrapWithItsSubSamplePosition)
{
    const float inc = incrementFor (lowPitch);
    for (const int shape : { W::sawtooth, W::sine, W::pulse, W::triangle })
    {
        const auto out = renderShape (shape, lowPitch);
        float phase = shape == W::sawtooth ? 0.5f - inc
                                           : (shape == W::triangle ? 0.25f - inc : (shape == W::pulse ? -inc : 0.0f));
        for (int m = 0; m < frames; ++m)
        {
            phase += inc;
            const float s = out[1][static_cast<std::size_t> (m)];
            if (phase >= 1.0f)
            {
                phase -= 1.0f;
                // With an increment of 0.01, phase 0.997 steps to 1.007 and wraps to 0.007, so the
                // output is 0.7: the wrap was 0.7 samples ago.
                EXPECT_NEAR (s, phase / inc, 1.0e-3f) << "shape " << shape << ", sample " << m;
                // The lower bound keeps a wrap that falls exactly on a sample from reading as 0,
                // which means no wrap.
                EXPECT_GE (s, 1.0e-20f);
                EXPECT_LT (s, 1.0f + 1.0e-20f);
            }
            else
            {
                EXPECT_EQ (s, 0.0f) << "shape " << shape << ", sample " << m;
            }
        }
    }
}

TEST (UGSuperOsc, PulseWithoutWidthInputIsHighForTwoIncrements)
{
    const float inc = incrementFor (lowPitch);
    const auto out = renderShape (W::pulse, lowPitch);
    double sum = 0.0;
    for (float y : out[0])
        sum += y;
    // A pulse of width w has the mean 2 w - 1. With w = 2 inc and an increment of 0.01 that is
    // -0.96. The tolerance allows for the unfinished last cycle.
    const double expectedMean = 2.0 * (2.0 * inc) - 1.0;
    EXPECT_NEAR (sum / frames, expectedMean, 0.01);
}

TEST (UGSuperOsc, PulseWidthFoldsBackIntoTheCycle)
{
    const float inc = incrementFor (lowPitch);
    const auto render = [&] (float width)
    {
        OscPatch osc (true, false, true);
        return osc.patch.render ({ std::vector<float> (frames, lowPitch), {}, std::vector<float> (frames, width) },
                                 { frames }, { shapeMessage (W::pulse) })[0];
    };
    const auto folded = render (1.2f);
    // Above 1 - 2 inc a width w becomes 2 - 2 inc - w, so 1.2 gives 0.8 - 2 inc. That lies within
    // the bounds and is not folded again.
    const auto direct = render (0.8f - 2.0f * inc);
    for (std::size_t i = 0; i < folded.size(); ++i)
        ASSERT_NEAR (folded[i], direct[i], 1.0e-4f) << i;
}

struct FoldCase
{
    float width;
    float inc;
    float expected;
};

TEST (SuperOscWaveform, FoldWidthReflectsBetweenTheBounds)
{
    // Below 2 inc, w becomes 2 inc - w; above 1 - 2 inc, it becomes 2 - 2 inc - w, repeated as
    // needed. At 0.001, 2.5 goes to -0.502 and then to 0.504. At an increment of 0.5 the bounds
    // have crossed, and the result is 0.5. NaN and 1e20 also give 0.5; no number of folds could
    // bring 1e20 into range, since a float that large does not change when 2 is added.
    const FoldCase cases[] = {
        { 0.0f, 0.001f, 0.002f },        { -0.3f, 0.001f, 0.302f }, { 1.2f, 0.001f, 0.798f }, { 0.5f, 0.001f, 0.5f },
        { 0.25f, 0.001f, 0.25f },        { 2.5f, 0.001f, 0.504f },  { 0.3f, 0.5f, 0.5f },     { 0.9f, 0.5f, 0.5f },
        { std::nanf (""), 0.01f, 0.5f }, { 1.0e20f, 0.01f, 0.5f },
    };
    for (const FoldCase& c : cases)
        EXPECT_NEAR (W::foldWidth (c.width, c.inc), c.expected, 1.0e-5f) << c.width << " at " << c.inc;
}

TEST (UGSuperOsc, PulseAtHalfTheRateStaysFinite)
{
    OscPatch osc (true, false, true);
    const auto out = osc.patch.render ({ std::vector<float> (frames, 3.0f), {}, std::vector<float> (frames, 0.2f) },
                                       { frames }, { shapeMessage (W::pulse) });
    for (float y : out[0])
        ASSERT_TRUE (std::isfinite (y));
}

// The frequency, not the pitch, is what the oscillator guards: a pitch
// function that passes NaN through shows it.
TEST (UGSuperOsc, NaNFrequencyKeepsTheOutputFinite)
{
    for (const int shape : { W::sawtooth, W::sine, W::pulse, W::triangle })
    {
        OscPatch osc;
        // exp2 of NaN is NaN, so the bad value reaches the oscillator as a frequency.
        osc.patch.getEngine().setPitchToFrequency ([] (float pitch) { return 440.0f * std::exp2 (pitch); });
        const auto out =
            osc.patch.render ({ std::vector<float> (frames, std::nanf ("")) }, { frames }, { shapeMessage (shape) });
        for (float y : out[0])
            ASSERT_TRUE (std::isfinite (y)) << "shape " << shape;
    }
}
} // namespace
