/*
 * Drives four small modules, a constant, a noise generator, a sample-and-hold and a two-way
 * selector, through a rendered patch and checks samples and output flags. Each test adds the unit,
 * wires players to its inputs where it has any, binds its output to a channel and renders. Flags
 * are read from the unit's output ports afterwards, since they describe the last render. Players
 * can change rate between construction and render, so one patch covers audio, constant and silent
 * inputs. Most comparisons are exact, so the expected values have to round the same way as the
 * modules do.
 */
#include "UGenPatch.h"

#include "engine/ugens/oscillators/UGNoise.h"
#include "engine/ugens/control/UGSampleAndHold.h"
#include "engine/ugens/routing/UGSelectIn.h"
#include "engine/ugens/control/UGStatic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace ugentest;
using Rate = Player::Rate;

namespace
{
constexpr int sourceUnitId = 2;
constexpr int sourceAId = 3;
constexpr int sourceBId = 4;
constexpr int controlId = 5;

// Advances `state` in place, so successive calls walk the sequence and the caller has to keep one
// state per channel. The unsigned product wraps modulo 2^32, which is part of the generator.
float noiseSample (std::uint32_t& state)
{
    state = state * 69069u + 1u;
    // The replacement goes back into the state, so it alters the samples that follow as well as
    // this one.
    if (state == 0xffffffffu)
        state = 0u;
    // Reading the state as signed gives both polarities. Dividing by 2^31 is exact, so the only
    // rounding is in the conversion from integer to float.
    return static_cast<float> (static_cast<std::int32_t> (state)) / 2147483648.0f;
}
} // namespace

TEST (UGStatic, IsConstantAndSilentNearZero)
{
    // The silence limit lies between 1e-6, which still counts as silent, and 2e-6, which does not.
    // It applies to the magnitude: -9e-7 is silent, -0.75 is not.
    const struct
    {
        float value;
        bool silent;
    } cases[] = { { 0.0f, true }, { 1e-6f, true }, { -9e-7f, true }, { 2e-6f, false }, { -0.75f, false } };
    for (const auto& c : cases)
    {
        UGenPatch patch;
        patch.add (UGStatic::typeId, sourceUnitId);
        patch.bindOutput (0, sourceUnitId);
        patch.send (makeValueMessage (c.value), sourceUnitId);
        const auto out = patch.renderChannel0 (300);
        const auto& port = patch.module<UGStatic> (sourceUnitId).getOutputPorts();
        EXPECT_EQ (port.isSilent (0), c.silent) << c.value;
        // Silence implies constant here: the flag is expected for the silent cases too.
        EXPECT_TRUE (port.isConstant (0));
        // A value under the limit is replaced by exact zero, so 1e-6 must not leak into the
        // buffer.
        EXPECT_EQ (out.back(), c.silent ? 0.0f : c.value);
    }
}

TEST (UGNoise, ReproducesTheGeneratorWithSeedsInOrderOfConstruction)
{
    UGenPatch patch;
    patch.add (UGNoise::typeId, sourceUnitId);
    patch.add (UGNoise::typeId, sourceUnitId + 1);
    patch.bindOutput (0, sourceUnitId);
    patch.bindOutput (1, sourceUnitId + 1);
    // The uneven blocks add up to 700 frames. The generator state has to carry over from block to
    // block, or the comparison below breaks at the first block edge.
    const auto out = patch.render ({ 1, 31, 256, 224, 188 });
    EXPECT_TRUE (patch.module<UGNoise> (sourceUnitId).getOutputPorts().isAudioRate (0));

    // Other tests of this process may have built noise modules before; the
    // first one ever started from the first seed, each later one from the next.
    std::uint32_t seed = UGNoise::firstSeed;
    // Recovers the seed of the first module from its first sample. `probe` is a copy because
    // `noiseSample` overwrites its argument. Without a match the loop ends 100000 seeds on, and
    // the sample comparison below reports the failure.
    for (int tries = 0; tries < 100000; ++tries, ++seed)
    {
        std::uint32_t probe = seed;
        if (noiseSample (probe) == out[0][0])
            break;
    }
    for (int channel = 0; channel < 2; ++channel)
    {
        // The second module is built right after the first, so its seed is one higher. Building
        // another noise module between the two `add` calls would break this.
        std::uint32_t state = seed + static_cast<std::uint32_t> (channel);
        for (std::size_t i = 0; i < out[channel].size(); ++i)
            ASSERT_EQ (out[channel][i], noiseSample (state)) << "channel " << channel << " sample " << i;
    }
}

TEST (UGNoise, FirstSampleOfTheFirstSeed)
{
    std::uint32_t state = UGNoise::firstSeed;
    // The literal pins the value of `firstSeed`, so changing the constant alone fails here. The
    // product plus one wraps to 2111529317, which is below 2^31 and therefore gives a positive
    // sample of about 0.983.
    const float expected = static_cast<float> (static_cast<std::int32_t> (1647348u * 69069u + 1u)) * 0x1p-31f;
    EXPECT_EQ (noiseSample (state), expected);
    EXPECT_GE (expected, -1.0f);
    EXPECT_LT (expected, 1.0f);
}

TEST (UGNoise, CanBeMarkedControlRate)
{
    UGenPatch patch;
    patch.add (UGNoise::typeId, sourceUnitId);
    patch.bindOutput (0, sourceUnitId);
    // The rate flag follows this message, not the content of the buffer, which is why no sample is
    // checked.
    patch.send (makeNoiseAudioRateMessage (false), sourceUnitId);
    patch.renderChannel0 (16);
    EXPECT_FALSE (patch.module<UGNoise> (sourceUnitId).getOutputPorts().isAudioRate (0));
}

namespace
{
// Feeds a ramp to the signal input and the given trigger to input 1. Every ramp value is its
// sample index plus one, so a held value tells at which sample it was taken.
struct HoldPatch : UGenPatch
{
    HoldPatch (std::vector<float> trigger, Rate triggerRate)
    {
        add (UGSampleAndHold::typeId, sourceUnitId);
        std::vector<float> ramp (64);
        for (std::size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = static_cast<float> (i + 1);
        addPlayer (sourceAId, ramp);
        addPlayer (controlId, std::move (trigger), triggerRate);
        connect (sourceAId, 0, sourceUnitId, 0);
        connect (controlId, 0, sourceUnitId, 1);
        bindOutput (0, sourceUnitId);
    }
};
} // namespace

TEST (UGSampleAndHold, SamplesOnlyWhenTheTriggerRisesThroughTheThreshold)
{
    // Signal i + 1 at sample i; threshold 0.
    const std::vector<float> trigger { 0, 0, 1, 1, 0, 0, -1, 0, 0.5f, 0.5f, -1, std::numeric_limits<float>::quiet_NaN(),
                                       2, 0 };
    HoldPatch patch (trigger, Rate::audio);
    const auto out = patch.renderChannel0 (static_cast<int> (trigger.size()));
    // The trigger rises above 0 at index 2, which holds 3, and again at index 8, which holds 9.
    // Staying high, falling, or going from -1 to exactly 0 takes nothing. The 2 at index 12
    // follows a NaN, and that does not count as a rise either.
    const std::vector<float> expected { 0, 0, 3, 3, 3, 3, 3, 3, 9, 9, 9, 9, 9, 9 };
    EXPECT_EQ (out, expected);
}

TEST (UGSampleAndHold, ConstantTriggerHoldsAndDeactivationClears)
{
    // The trigger rises at the second sample, so the ramp value 2 is held before the trigger turns
    // constant.
    HoldPatch patch ({ 0.0f, 1.0f }, Rate::audio);
    patch.renderChannel0 (2);
    auto& hold = patch.module<UGSampleAndHold> (sourceUnitId);
    patch.module<Player> (controlId).rate = Rate::constant;
    EXPECT_EQ (patch.renderChannel0 (40).back(), 2.0f);
    EXPECT_TRUE (hold.getOutputPorts().isConstant (0));

    // `reset` alone keeps the held value; only `resetHeld` drops it, after which the output is
    // flagged silent.
    hold.reset();
    EXPECT_EQ (patch.renderChannel0 (8).back(), 2.0f);
    hold.reset();
    hold.resetHeld();
    patch.renderChannel0 (8);
    EXPECT_TRUE (hold.getOutputPorts().isSilent (0));
}

namespace
{
// Input 0 gets a moving signal as A, input 1 optionally a constant -0.25 as B, and input 2 the
// selector. The value message sets 0.5 as the B used when input 1 is unconnected.
struct SelectPatch : UGenPatch
{
    SelectPatch (std::vector<float> selector, Rate selectorRate, bool connectB)
    {
        add (UGSelectIn::typeId, sourceUnitId);
        addPlayer (sourceAId, testSignal (64));
        addPlayer (sourceBId, { -0.25f }, Rate::constant);
        addPlayer (controlId, std::move (selector), selectorRate);
        connect (sourceAId, 0, sourceUnitId, 0);
        // The B player exists even when it is not connected, so tests can set its rate and samples
        // in either case.
        if (connectB)
            connect (sourceBId, 0, sourceUnitId, 1);
        connect (controlId, 0, sourceUnitId, 2);
        bindOutput (0, sourceUnitId);
        send (makeValueMessage (0.5f), sourceUnitId);
    }
};
} // namespace

TEST (UGSelectIn, PicksPerSampleWithNanChoosingB)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> selector { 0.0f, 0.49f, 0.5f, 1.0f, -3.0f, nan, 0.2f, 7.0f };
    // A is picked only below 0.5: 0.49 gives A, 0.5 gives B. A NaN fails that comparison and
    // therefore falls to B.
    const std::vector<bool> picksA { true, true, false, false, true, false, true, false };
    const auto signal = testSignal (64);
    std::vector<float> otherSignal (signal.size());
    // Mirrors A around 0.25, so the two sources differ except where A is 0.25 itself, and a wrong
    // pick shows.
    for (std::size_t i = 0; i < signal.size(); ++i)
        otherSignal[i] = 0.5f - signal[i];

    // Either source may move sample by sample or hold one value; an
    // unconnected B is the B value.
    struct Case
    {
        Rate aRate;
        Rate bRate;
        bool connectB;
    };
    const Case cases[] = { { Rate::audio, Rate::constant, true },    { Rate::audio, Rate::constant, false },
                           { Rate::audio, Rate::audio, true },       { Rate::constant, Rate::audio, true },
                           { Rate::constant, Rate::constant, true }, { Rate::constant, Rate::constant, false } };
    for (const Case& c : cases)
    {
        SelectPatch patch (selector, Rate::audio, c.connectB);
        // Rates and samples are replaced before the first render, so the -0.25 given at
        // construction is never heard here.
        patch.module<Player> (sourceAId).rate = c.aRate;
        patch.module<Player> (sourceBId).samples = otherSignal;
        patch.module<Player> (sourceBId).rate = c.bRate;
        const auto out = patch.renderChannel0 (8);
        for (std::size_t i = 0; i < picksA.size(); ++i)
        {
            // A constant player delivers its first sample for the whole block.
            const float a = c.aRate == Rate::audio ? signal[i] : signal[0];
            const float b = ! c.connectB ? 0.5f : c.bRate == Rate::audio ? otherSignal[i] : otherSignal[0];
            EXPECT_EQ (out[i], picksA[i] ? a : b)
                << "sample " << i << ", A audio " << (c.aRate == Rate::audio) << ", B audio "
                << (c.bRate == Rate::audio) << ", B connected " << c.connectB;
        }
    }
}

TEST (UGSelectIn, ConstantSelectorTakesTheWholeSlice)
{
    const auto a = testSignal (64);
    // 0.1 passes all 64 samples of A through unchanged; 0.9 with no B connected fills the block
    // with the 0.5 fallback.
    SelectPatch takeA ({ 0.1f }, Rate::constant, true);
    EXPECT_EQ (takeA.renderChannel0 (64), a);

    SelectPatch takeB ({ 0.9f }, Rate::constant, false);
    EXPECT_EQ (takeB.renderChannel0 (64), std::vector<float> (64, 0.5f));
}

TEST (UGSelectIn, OutputFlagsFollowTheInputs)
{
    SelectPatch bothSilent ({ 0.0f }, Rate::constant, true);
    bothSilent.module<Player> (sourceAId).rate = Rate::silent;
    bothSilent.module<Player> (sourceBId).rate = Rate::silent;
    bothSilent.renderChannel0 (8);
    EXPECT_TRUE (bothSilent.module<UGSelectIn> (sourceUnitId).getOutputPorts().isSilent (0));

    // The selector takes the 0.5 fallback, so the output is constant without being silent.
    SelectPatch allConstant ({ 0.9f }, Rate::constant, false);
    allConstant.module<Player> (sourceAId).rate = Rate::constant;
    EXPECT_EQ (allConstant.renderChannel0 (8).back(), 0.5f);
    const auto& port = allConstant.module<UGSelectIn> (sourceUnitId).getOutputPorts();
    EXPECT_TRUE (port.isConstant (0));
    EXPECT_FALSE (port.isSilent (0));
}
