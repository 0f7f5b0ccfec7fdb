/*
 * Checks the envelope's output sample by sample against closed-form curves, and its stage and port
 * flags once a run ends. Each test builds a message list with the settings ahead of the gates,
 * renders it through a harness, and reads the single bound output. State carries over from one
 * render to the next on the same harness, and message offsets count from the start of each render
 * call. Tests that loop over cases therefore build a new harness for each case.
 */
#include "tests/engine/ugens/SplitRendering.h"
#include "tests/engine/ugens/UGenHarness.h"

#include "engine/ugens/envelopes/UGADSR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr int adsrType = 2;
constexpr int adsrId = 10;
constexpr float rate = 48000.0f;

EngineMessage at (int offset, EngineMessage message)
{
    return message.toOutputModule (adsrId).setSampleOffset (offset);
}

std::vector<EngineMessage> envelope (float attack, float decay, float sustain, float release)
{
    return { at (0, makeAttackMessage (attack)), at (0, makeDecayMessage (decay)), at (0, makeSustainMessage (sustain)),
             at (0, makeReleaseMessage (release)) };
}

// Lets a test append gates to the settings list. The right operand has to be spelled out as a
// vector, since a bare braced list cannot be an operand of +.
std::vector<EngineMessage> operator+ (std::vector<EngineMessage> a, const std::vector<EngineMessage>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// The segment coefficient of a time in ms, away from the target.
float coefficient (float ms)
{
    // This is 5 divided by the segment's length in samples, so about e^-5, or 0.7%, of the
    // distance is left when the time is up. For 8 ms: 5000 / 8 / 48000 = 0.01302 over 384 samples.
    return 5000.0f / ms / rate;
}

class UGADSRTest : public ::testing::Test
{
protected:
    UGADSRTest()
    {
        harness.add (adsrType, adsrId);
        harness.bind (0, adsrId, 0);
    }

    std::vector<float> render (int n, const std::vector<EngineMessage>& messages)
    {
        return harness.render ({}, { n }, messages)[0];
    }

    UGADSR& adsr() { return harness.module<UGADSR> (adsrId); }

    UGenHarness harness { 0, rate };
};
} // namespace

TEST_F (UGADSRTest, AttackRisesAsTheSquareOfAOnePoleAndDecayEndsInSilence)
{
    const auto out = render (1024, envelope (8.0f, 8.0f, 0.0f, 8.0f)
                                       + std::vector<EngineMessage> { at (0, makeGateMessage (true)) });
    // The share of the distance to the target that is left after one sample, about 0.98698 for 8
    // ms. After i samples the root is 1 - keep^i, and out[i - 1] holds its square.
    const double keep = 1.0 - coefficient (8.0f);
    for (const int i : { 1, 2, 100, 256, 300, 384 })
    {
        const double root = 1.0 - std::pow (keep, i);
        EXPECT_NEAR (out[static_cast<std::size_t> (i - 1)], root * root, 1e-5) << "attack sample " << i;
    }
    // 8 ms are 384 samples, so index 383 is the last of the attack. The root has reached about
    // 0.9935 there and its square 0.987, not quite 1.
    EXPECT_NEAR (out[383], 0.99f, 0.01f);

    // The decay starts from the level actually reached and falls as a plain exponential, without
    // the attack's squaring.
    const double peak = out[383];
    for (const int j : { 1, 100, 256 })
        EXPECT_NEAR (out[static_cast<std::size_t> (383 + j)], peak * std::pow (keep, j), 1e-5) << "decay sample " << j;

    // Within 0.05 of its target the segment speeds up, up to five times.
    const double near = out[383 + 256];
    // The faster formula below holds only under 0.05. At 0.05 itself its first term is zero, which
    // leaves the ordinary 5000.
    ASSERT_LT (near, 0.05);
    // With near at about 0.0344 the rate is 0.311 * 20000 + 5000 = 11221 in place of 5000, a
    // coefficient of about 0.0292. The check 44 samples on uses the same factor, so the
    // coefficient must hold over that stretch and not follow the level at each sample.
    const double fast = 1.0 - ((1.0 - 20.0 * near) * 20000.0 + 5000.0) / 8.0 / rate;
    EXPECT_NEAR (out[383 + 257], near * fast, 1e-6);
    EXPECT_NEAR (out[383 + 300], near * std::pow (fast, 44), 1e-6);

    EXPECT_LT (out[767], 0.01f);
    // Attack and decay take 384 samples each, so the level must be exactly zero from 768 on. With
    // a sustain of 0 there is nothing to hold, and the envelope goes idle with the gate still on.
    for (std::size_t k = 768; k < out.size(); ++k)
        ASSERT_EQ (out[k], 0.0f) << k;
    EXPECT_EQ (adsr().getStage(), UGADSR::idle);
    EXPECT_TRUE (adsr().getOutputPorts().isSilent (0));
}

TEST_F (UGADSRTest, GateOffDuringTheAttackReleasesFromTheCurrentLevel)
{
    const auto out = render (
        1024, envelope (8.0f, 8.0f, 0.5f, 8.0f)
                  + std::vector<EngineMessage> { at (0, makeGateMessage (true)), at (100, makeGateMessage (false)) });
    // After 100 samples the root is about 0.73 and the level 0.533. The release multiplies that
    // level from sample 100 on and ends 384 samples later, at 484.
    const float level = out[99];
    EXPECT_GT (level, 0.5f);
    EXPECT_NEAR (out[100], level * (1.0f - coefficient (8.0f)), 1e-6f);
    EXPECT_LT (out[483], 0.02f);
    EXPECT_EQ (out[484], 0.0f);
    EXPECT_EQ (adsr().getStage(), UGADSR::idle);
}

TEST_F (UGADSRTest, SustainsAndGlidesToANewSustainLevelIn25ms)
{
    auto out = render (1024, envelope (8.0f, 8.0f, 0.8f, 8.0f)
                                 + std::vector<EngineMessage> { at (0, makeGateMessage (true)) });
    EXPECT_EQ (out[1023], 0.8f);
    EXPECT_EQ (adsr().getStage(), UGADSR::sustain);
    EXPECT_TRUE (adsr().getOutputPorts().isConstant (0));

    // The second render goes on from the held 0.8. The glide takes 25 ms, or 1200 samples,
    // whatever the decay time is: the first step is -0.3 * 0.004167 = -0.00125, and from index
    // 1200 the level must be exactly 0.5.
    out = render (1536, { at (0, makeSustainMessage (0.5f)) });
    EXPECT_NEAR (out[0], 0.8f + (0.5f - 0.8f) * (5000.0f / 25.0f / rate), 1e-6f);
    for (std::size_t k = 1; k < 1200; ++k)
        ASSERT_LE (out[k], out[k - 1]) << k;
    EXPECT_NEAR (out[1199], 0.5f, 1e-3f);
    for (std::size_t k = 1200; k < out.size(); ++k)
        ASSERT_EQ (out[k], 0.5f) << k;
    EXPECT_EQ (adsr().getStage(), UGADSR::sustain);
    EXPECT_TRUE (adsr().getOutputPorts().isConstant (0));

    // A sustain of zero does not glide: the held level drops to 0 on the message's own sample and
    // the envelope goes idle.
    out = render (16, { at (0, makeSustainMessage (0.0f)) });
    EXPECT_EQ (out[0], 0.0f);
    EXPECT_EQ (adsr().getStage(), UGADSR::idle);
}

TEST_F (UGADSRTest, LegatoRestartsTheAttackOnlyAfterAGateOff)
{
    // An attack lasts 384 samples, so the stage at 400 tells whether it restarted. One begun at 0
    // is over by then, while one begun at 200 or 300 is still running. In the last case the 80 ms
    // release is only 50 samples old when the gate returns, so it is the gate off that permits the
    // restart, not a finished release.
    const struct
    {
        bool legato;
        std::vector<EngineMessage> gates;
        int stageAt400;
    } cases[] = {
        { false, { at (0, makeGateMessage (true)), at (200, makeGateMessage (true)) }, UGADSR::attack },
        { true, { at (0, makeGateMessage (true)), at (200, makeGateMessage (true)) }, UGADSR::decay },
        { true,
          { at (0, makeGateMessage (true)), at (250, makeGateMessage (false)), at (300, makeGateMessage (true)) },
          UGADSR::attack },
    };
    for (const auto& c : cases)
    {
        UGenHarness run (0, rate);
        run.add (adsrType, adsrId);
        run.bind (0, adsrId, 0);
        run.render ({}, { 400 },
                    envelope (8.0f, 8.0f, 0.5f, 80.0f)
                        + std::vector<EngineMessage> { at (0, makeEnvelopeLegatoMessage (c.legato)) } + c.gates);
        EXPECT_EQ (run.module<UGADSR> (adsrId).getStage(), c.stageAt400) << c.legato;
    }
}

TEST_F (UGADSRTest, HardRestartStartsTheAttackFromZero)
{
    for (const bool hard : { false, true })
    {
        UGenHarness run (0, rate);
        run.add (adsrType, adsrId);
        run.bind (0, adsrId, 0);
        const auto out = run.render ({}, { 1200 },
                                     envelope (8.0f, 8.0f, 0.8f, 8.0f)
                                         + std::vector<EngineMessage> { at (0, makeEnvelopeHardRestartMessage (hard)),
                                                                        at (0, makeGateMessage (true)),
                                                                        at (1000, makeGateMessage (true)) })[0];
        // One attack step from zero puts the root at c and the output at c squared, about 0.00017.
        // Without the hard restart the attack climbs on from the held 0.8.
        const float c = coefficient (8.0f);
        if (hard)
            EXPECT_NEAR (out[1000], c * c, 1e-6f);
        else
            EXPECT_GT (out[1000], 0.8f);
    }
}

TEST_F (UGADSRTest, SustainOutsideZeroToOneIsClampedSoTheLevelStaysDefined)
{
    const struct
    {
        float sustain;
        float held;
    } cases[] = { { -0.5f, 0.0f }, { std::numeric_limits<float>::quiet_NaN(), 0.0f }, { 2.0f, 1.0f } };
    for (const auto& c : cases)
    {
        UGenHarness run (0, rate);
        run.add (adsrType, adsrId);
        run.bind (0, adsrId, 0);
        const auto out = run.render (
            {}, { 2048 },
            envelope (8.0f, 8.0f, c.sustain, 8.0f)
                + std::vector<EngineMessage> { at (0, makeGateMessage (true)), at (1024, makeGateMessage (true)) })[0];
        // Both comparisons are false for a NaN, so these bounds also catch a NaN that got into the
        // level.
        for (const float x : out)
        {
            ASSERT_GE (x, 0.0f) << c.sustain;
            ASSERT_LE (x, 1.0f) << c.sustain;
        }
        EXPECT_EQ (out[1023], c.held) << c.sustain;
        // The second attack starts at 1024, so 277 samples in it is at about 0.947 even from zero.
        // A level spoiled by the odd sustain could not recover like this.
        EXPECT_GT (out[1300], 0.9f) << c.sustain;
    }
}

TEST_F (UGADSRTest, ZeroAttackSkipsToTheDecayFromTheCurrentLevel)
{
    const auto out = render (1024, envelope (0.0f, 8.0f, 0.5f, 8.0f)
                                       + std::vector<EngineMessage> { at (0, makeGateMessage (true)) });
    // With no attack the decay runs upwards from 0 to the sustain of 0.5, so the first step is
    // half the coefficient, about 0.0065, and the output must not overshoot 0.5.
    EXPECT_NEAR (out[0], 0.5f * coefficient (8.0f), 1e-6f);
    for (const float x : out)
        ASSERT_LE (x, 0.5f);
    EXPECT_EQ (out[1023], 0.5f);
}

TEST (UGADSR, OutputDoesNotDependOnBlockBoundaries)
{
    const std::vector<EngineMessage> messages =
        envelope (8.0f, 30.0f, 0.6f, 20.0f)
        + std::vector<EngineMessage> { at (10, makeGateMessage (true)), at (900, makeSustainMessage (0.3f)),
                                       at (2000, makeGateMessage (false)), at (2100, makeGateMessage (true)),
                                       at (2700, makeGateMessage (false)) };
    // Each split adds up to 3000 samples. Their boundaries fall inside segments, next to one
    // another, and right on the gate off at 2000.
    const std::vector<std::vector<int>> splits {
        { 3000 }, { 1, 1, 300, 17, 681, 1000, 1000 }, { 255, 2, 511, 232, 2000 }, { 3, 997, 999, 1001 }
    };
    expectSameOverSplits (splits,
                          [&] (const std::vector<int>& blocks)
                          {
                              UGenHarness run (0, rate);
                              run.add (adsrType, adsrId);
                              run.bind (0, adsrId, 0);
                              return run.render ({}, blocks, messages)[0];
                          });
}
