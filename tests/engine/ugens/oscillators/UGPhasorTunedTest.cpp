/*
 * Renders small harness graphs to check a phase that a pitch input advances and a falling sync
 * input restarts. Channel 0 carries the phase and channel 1 the increment per sample, except in
 * the sync test, which points channel 1 at the master instead. The last test puts the module in a
 * feedback loop, where it ticks sample by sample, and compares that with the block routine.
 */
#include "tests/engine/ugens/ControlSignal.h"
#include "tests/engine/ugens/SplitRendering.h"
#include "tests/engine/ugens/UGenHarness.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr int tunedPhasorHzType = 16;
constexpr int phasorTunedType = 17;
constexpr int masterId = 10;
constexpr int tunedId = 11;

// Makes pitch inputs count as hertz and adds the module, so it must run before anything is fed or
// connected to tunedId.
UGenHarness& tunedPhasor (UGenHarness& harness)
{
    harness.getEngine().setPitchToFrequency (pitchIsHz);
    harness.add (phasorTunedType, tunedId);
    harness.bind (0, tunedId, 0);
    harness.bind (1, tunedId, 1);
    return harness;
}
} // namespace

TEST (UGPhasorTuned, StartsAtHalfAndAdvancesByThePitchFrequency)
{
    UGenHarness harness (0, 48000.0f);
    tunedPhasor (harness).feedConstant (480.0f, tunedId, 0);
    const auto out = harness.render ({}, { 100 });
    EXPECT_FLOAT_EQ (out[1][0], 0.01f);
    EXPECT_EQ (out[0][0], 0.5f);
    // At 480 Hz and 48000 samples a second the step is 0.01: 0.5 becomes 0.6 after ten steps and
    // 1.1, wrapped to 0.1, after sixty. Rounding adds up over the steps, hence the wider tolerance
    // further on.
    EXPECT_NEAR (out[0][10], 0.6f, 1e-6f);
    EXPECT_NEAR (out[0][60], 0.1f, 1e-5f);

    harness.getEngine().resetAllModules();
    EXPECT_EQ (harness.render ({}, { 1 })[0][0], 0.5f);
}

TEST (UGPhasorTuned, IncrementIsHeldAtHalfAndANanPitchHoldsThePhase)
{
    UGenHarness harness (1, 48000.0f);
    tunedPhasor (harness).feed (0, tunedId, 0);
    // Unlimited, 40000 Hz would step by 0.833 per sample.
    std::vector<float> pitch (30, 40000.0f);
    std::fill (pitch.begin() + 10, pitch.begin() + 20, std::numeric_limits<float>::quiet_NaN());
    std::fill (pitch.begin() + 20, pitch.end(), 480.0f);
    const auto out = harness.render ({ pitch }, { 30 });
    EXPECT_EQ (out[1][0], 0.5f);
    for (const float phase : out[0])
    {
        // Comparisons with NaN are false, so a NaN phase fails here as well.
        ASSERT_GE (phase, 0.0f);
        ASSERT_LT (phase, 1.0f);
    }
    EXPECT_EQ (out[1][25], 0.01f);
}

TEST (UGPhasorTuned, FallingSyncRestartsThePhaseAtTheMastersValue)
{
    UGenHarness harness (0, 48000.0f);
    harness.add (tunedPhasorHzType, masterId);
    harness.feedConstant (700.0f, masterId, 0);
    tunedPhasor (harness).feedConstant (1750.0f, tunedId, 0);
    harness.connect (masterId, 0, tunedId, 1);
    harness.bind (1, masterId, 0);
    // 512 samples span about 7.47 master cycles. The split at 300 makes the phase carry over a
    // block boundary.
    const auto out = harness.render ({}, { 300, 212 });
    const std::vector<float>& tuned = out[0];
    const std::vector<float>& master = out[1];
    const float increment = 1750.0f / 48000.0f;
    int syncs = 0;
    for (std::size_t k = 1; k < tuned.size(); ++k)
    {
        if (master[k] < master[k - 1])
        {
            ++syncs;
            ASSERT_EQ (tuned[k], master[k]) << k;
        }
        else
        {
            float expected = tuned[k - 1] + increment;
            if (expected >= 1.0f)
                expected -= 1.0f;
            ASSERT_NEAR (tuned[k], expected, 1e-6f) << k;
        }
    }
    EXPECT_EQ (syncs, 7);
}

TEST (UGPhasorTuned, TickInAFeedbackLoopMatchesTheBlockRoutine)
{
    std::vector<std::vector<float>> results;
    for (const bool looped : { false, true })
    {
        UGenHarness harness (1, 48000.0f);
        if (looped)
            openLoop (harness, 20, 21);
        tunedPhasor (harness);
        harness.feedConstant (1750.0f, looped ? 21 : tunedId, 0);
        if (looped)
            closeLoop (harness, 20, 21, tunedId, 0);
        harness.feed (0, tunedId, 1);
        // The ramp falls every 150 samples, and the fall at 300 lands on the first sample of the
        // second block.
        std::vector<float> sync (1000);
        for (std::size_t k = 0; k < sync.size(); ++k)
            sync[k] = static_cast<float> (k % 150) / 150.0f;
        const auto out = harness.render ({ sync }, { 300, 700 });
        EXPECT_EQ (harness.module<Module> (tunedId).isInFeedbackLoop(), looped);
        results.push_back (out[0]);
        results.push_back (out[1]);
    }
    EXPECT_EQ (results[2], results[0]);
    EXPECT_EQ (results[3], results[1]);
}
