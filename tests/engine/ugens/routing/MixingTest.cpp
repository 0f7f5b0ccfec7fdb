/*
 * Checks the crossfade, the 32-input mixer and the pan by playing known signals into them and
 * recomputing the result. Players feed the module under test at a chosen rate (constant, audio or
 * silent), because the modules take different paths for each. The expected values come from the
 * same test signals, and equality is exact where the module copies or adds in a fixed order.
 * Silence is read from the module's output ports after a render.
 */
#include "tests/engine/ugens/UGenPatch.h"

#include "engine/ugens/routing/UGLinearCrossfade.h"
#include "engine/ugens/routing/UGMixer.h"
#include "engine/ugens/routing/UGPan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ugentest;
using Rate = Player::Rate;

namespace
{
constexpr int mixUnitId = 2;
constexpr int mixAId = 3;
constexpr int mixBId = 4;
constexpr int positionId = 5;
constexpr int numSamples = 300;

std::vector<float> otherSignal (int n)
{
    auto signal = testSignal (n);
    // Mirrors the first signal so that A and B differ, except where a sample is exactly 0.25, and
    // a wrong weight shows.
    for (float& x : signal)
        x = 0.5f - x;
    return signal;
}

struct CrossfadePatch : UGenPatch
{
    // Both players exist in either case; a false flag only leaves that mixer input unconnected.
    explicit CrossfadePatch (bool connectA = true, bool connectB = true)
    {
        add (UGLinearCrossfade::typeId, mixUnitId);
        addPlayer (mixAId, testSignal (numSamples));
        addPlayer (mixBId, otherSignal (numSamples));
        if (connectA)
            connect (mixAId, 0, mixUnitId, 0);
        if (connectB)
            connect (mixBId, 0, mixUnitId, 1);
        bindOutput (0, mixUnitId);
    }

    // Adds its player under a fixed id, so a patch calls this once, and before rendering.
    void setPosition (std::vector<float> position, Rate rate)
    {
        addPlayer (positionId, std::move (position), rate);
        connect (positionId, 0, mixUnitId, 2);
    }
};
} // namespace

struct CrossfadeCase
{
    float position;
    // Expected share of B after the default offset of 0.5 is added and the sum is clamped to 0..1;
    // A gets the rest.
    float weightOfB;
};

class CrossfadePositions : public ::testing::TestWithParam<CrossfadeCase>
{
};

TEST_P (CrossfadePositions, MixesByTheClampedPositionPlusOffset)
{
    const CrossfadeCase& c = GetParam();
    // The same position is tried held and varying, since the module handles the two differently.
    for (const Rate rate : { Rate::constant, Rate::audio })
    {
        CrossfadePatch patch;
        patch.setPosition ({ c.position }, rate);
        const auto out = patch.renderChannel0 (numSamples);
        const auto a = testSignal (numSamples);
        const auto b = otherSignal (numSamples);
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            // A constant position at an end copies; a varying one computes
            // A + w (B - A), which may round B by an ulp.
            if (c.weightOfB == 0.0f)
                ASSERT_EQ (out[i], a[i]);
            else if (c.weightOfB == 1.0f && rate == Rate::constant)
                ASSERT_EQ (out[i], b[i]);
            else
                ASSERT_NEAR (out[i], a[i] + c.weightOfB * (b[i] - a[i]), 1e-6f);
        }
    }
}

// Position 0.25 plus 0.5 gives weight 0.75; 2.0 gives 2.5, clamped to 1. NaN has to end as weight
// 0, which plays A alone, rather than spread into the output.
INSTANTIATE_TEST_SUITE_P (Positions, CrossfadePositions,
                          ::testing::Values (CrossfadeCase { -0.5f, 0.0f }, CrossfadeCase { 0.0f, 0.5f },
                                             CrossfadeCase { 0.5f, 1.0f }, CrossfadeCase { 0.25f, 0.75f },
                                             CrossfadeCase { -3.0f, 0.0f }, CrossfadeCase { 2.0f, 1.0f },
                                             CrossfadeCase { std::numeric_limits<float>::quiet_NaN(), 0.0f }));

TEST (UGLinearCrossfade, MeanIsExactForRepresentableHalves)
{
    CrossfadePatch patch;
    // 0.25 + 0.5 * (0.75 - 0.25) is 0.5 with no rounding, so exact equality is fair.
    patch.module<Player> (mixAId).samples = { 0.25f };
    patch.module<Player> (mixBId).samples = { 0.75f };
    patch.setPosition ({ 0.0f }, Rate::constant);
    EXPECT_EQ (patch.renderChannel0 (16).back(), 0.5f);
}

TEST (UGLinearCrossfade, OffsetMessageMovesTheWeight)
{
    CrossfadePatch patch;
    patch.setPosition ({ 0.0f }, Rate::constant);
    // The message replaces the default offset of 0.5 with 0. Position 0 then means weight 0, and
    // the output is a plain copy of A.
    patch.send (makeValueMessage (0.0f), mixUnitId);
    EXPECT_EQ (patch.renderChannel0 (numSamples), testSignal (numSamples));
}

TEST (UGLinearCrossfade, AMissingInputCountsAsSilence)
{
    CrossfadePatch onlyA (true, false);
    onlyA.setPosition ({ -0.25f }, Rate::constant);
    const auto out = onlyA.renderChannel0 (numSamples);
    const auto a = testSignal (numSamples);
    // Position -0.25 gives B the weight 0.25, so A keeps 0.75 and the missing B adds nothing.
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ (out[i], 0.75f * a[i]);

    // A source holding one value scales to one value for the whole slice.
    CrossfadePatch constantA (true, false);
    constantA.module<Player> (mixAId).rate = Rate::constant;
    constantA.setPosition ({ -0.25f }, Rate::constant);
    EXPECT_EQ (constantA.renderChannel0 (64), std::vector<float> (64, 0.75f * a[0]));

    CrossfadePatch neither (false, false);
    neither.setPosition ({ 0.0f }, Rate::audio);
    // The result is ignored; the render is needed because the silent flag is read from the ports
    // afterwards.
    neither.renderChannel0 (numSamples);
    EXPECT_TRUE (neither.module<UGLinearCrossfade> (mixUnitId).getOutputPorts().isSilent (0));
}

TEST (UGMixer, SumsTheConnectedInputsAndIsSilentWithoutAny)
{
    UGenPatch patch;
    patch.add (UGMixer::typeId, mixUnitId);
    patch.addPlayer (mixAId, testSignal (numSamples));
    patch.addPlayer (mixBId, { 0.125f }, Rate::constant);
    patch.addPlayer (positionId, {}, Rate::silent);
    // The inputs used are far apart, so unconnected ones in between must be skipped. The silent
    // player on input 30 is connected but must add nothing to the sum.
    patch.connect (mixAId, 0, mixUnitId, 3);
    patch.connect (mixBId, 0, mixUnitId, 17);
    patch.connect (positionId, 0, mixUnitId, 30);
    patch.bindOutput (0, mixUnitId);
    const auto out = patch.renderChannel0 (numSamples);
    const auto a = testSignal (numSamples);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ (out[i], a[i] + 0.125f);

    UGenPatch empty;
    empty.add (UGMixer::typeId, mixUnitId);
    empty.bindOutput (0, mixUnitId);
    empty.renderChannel0 (16);
    EXPECT_TRUE (empty.module<UGMixer> (mixUnitId).getOutputPorts().isSilent (0));
}

TEST (UGMixer, AddsAllThirtyTwoInputsInInputOrder)
{
    UGenPatch patch;
    patch.add (UGMixer::typeId, mixUnitId);
    std::vector<std::vector<float>> signals;
    for (int i = 0; i < UGMixer::maxInputs; ++i)
    {
        auto signal = testSignal (numSamples);
        // The gains run from 1 to 12.47, so the partial sums round differently and a changed order
        // of addition can show.
        for (float& x : signal)
            x *= 1.0f + 0.37f * static_cast<float> (i);
        signals.push_back (signal);
        // Ids from 10 up stay clear of the mixer's own id.
        patch.addPlayer (10 + i, signal);
        patch.connect (10 + i, 0, mixUnitId, i);
    }
    patch.bindOutput (0, mixUnitId);
    const auto out = patch.renderChannel0 (numSamples);
    for (std::size_t s = 0; s < out.size(); ++s)
    {
        // Float addition is not associative. The reference starts with input 0 and adds upwards,
        // and the exact comparison holds only if the mixer does the same.
        float sum = signals[0][s];
        for (int i = 1; i < UGMixer::maxInputs; ++i)
            sum += signals[static_cast<std::size_t> (i)][s];
        ASSERT_EQ (out[s], sum);
    }
}

namespace
{
// Input 0 is the signal and input 1 the position; the two sides go to channels 0 and 1.
struct PanPatch : UGenPatch
{
    PanPatch (std::vector<float> signal, Rate signalRate, std::vector<float> position, Rate positionRate)
    {
        add (UGPan::typeId, mixUnitId);
        addPlayer (mixAId, std::move (signal), signalRate);
        addPlayer (positionId, std::move (position), positionRate);
        connect (mixAId, 0, mixUnitId, 0);
        connect (positionId, 0, mixUnitId, 1);
        bindOutput (0, mixUnitId, 0);
        bindOutput (1, mixUnitId, 1);
    }
};
} // namespace

TEST (UGPan, GlidesToAConstantPositionAndThenUsesExactGains)
{
    PanPatch patch ({ 1.0f }, Rate::constant, { 1.0f }, Rate::constant);
    // With the offset at 0, position 1 is itself the target, fully on output 1.
    patch.send (makeValueMessage (0.0f), mixUnitId);
    const auto out = patch.render ({ 4096 });
    // Starts fully on output 0 and moves by 0.5 % of the distance per sample.
    const float s0 = 1.0f * 0.005f + 1e-8f;
    // With s as the glided position, output 0 has the gain 1 - s * s. After one step s is about
    // 0.005, so the gain is about 0.999975.
    EXPECT_FLOAT_EQ (out[0][0], 1.0f - s0 * s0);
    std::size_t exactFrom = 0;
    // Finds the first sample with exact end gains. If there is none, the index ends at 4096 and
    // fails the upper bound below.
    while (exactFrom < out[0].size() && ! (out[0][exactFrom] == 0.0f && out[1][exactFrom] == 1.0f))
        ++exactFrom;
    // After 2000 steps 0.995 to that power leaves about 4e-5 of the distance, which is where the
    // glide is expected to end.
    EXPECT_GT (exactFrom, 1950u);
    EXPECT_LT (exactFrom, 2100u);
    for (std::size_t i = exactFrom; i < out[0].size(); ++i)
        ASSERT_TRUE (out[0][i] == 0.0f && out[1][i] == 1.0f) << i;
}

TEST (UGPan, CentreGivesThreeQuartersOnBothSides)
{
    PanPatch patch ({ 0.8f }, Rate::constant, { 0.0f }, Rate::audio);
    // The glide starts at 0, so the test reads the last of 4096 samples, when only about 1e-9 of
    // the way is left. At s = 0.5 both gains are 0.75, and 0.8 * 0.75 is 0.6.
    const auto out = patch.render ({ 4096 });
    EXPECT_NEAR (out[0].back(), 0.6f, 1e-5f);
    EXPECT_NEAR (out[1].back(), 0.6f, 1e-5f);
}

TEST (UGPan, SilentSignalSilencesBothSidesAndHoldsThePosition)
{
    PanPatch paused ({ 1.0f }, Rate::silent, { 0.5f }, Rate::constant);
    const auto quiet = paused.render ({ 1000 });
    EXPECT_TRUE (paused.module<UGPan> (mixUnitId).getOutputPorts().isSilent (1));
    EXPECT_EQ (quiet[1].back(), 0.0f);
    paused.module<Player> (mixAId).rate = Rate::constant;

    PanPatch fresh ({ 1.0f }, Rate::constant, { 0.5f }, Rate::constant);
    // Had the position moved during the 1000 silent samples, the paused patch would start further
    // along the glide than the fresh one.
    EXPECT_EQ (paused.render ({ 512 }), fresh.render ({ 512 }));
}
