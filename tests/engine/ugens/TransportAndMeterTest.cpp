/*
 * Checks how transport state is published as signals and how the level meter turns a signal into a
 * level and a clip flag. The transport tests change the engine's tempo or play state between
 * renders and read two bound outputs. The meter tests play a signal into the unit and read the
 * result through the engine's meter data, not through audio. Meter level and clip hold persist
 * from render to render, so the order and length of the renders matter.
 */
#include "UGenPatch.h"

#include "engine/ugens/meters/LevelMeterData.h"
#include "engine/ugens/meters/UGLevelMeter.h"
#include "engine/ugens/control/UGState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ugentest;
using Rate = Player::Rate;

namespace
{
constexpr int transportUnitId = 2;
constexpr int transportSignalId = 3;

// Routes two chosen outputs of the unit to channels 0 and 1, so one render shows both side by
// side.
struct StatePatch : UGenPatch
{
    StatePatch (int first, int second)
    {
        add (UGState::typeId, transportUnitId);
        bindOutput (0, transportUnitId, first);
        bindOutput (1, transportUnitId, second);
    }
};
} // namespace

TEST (UGState, PublishesTheTransportAsConstants)
{
    StatePatch patch (0, 1);
    patch.engine.setTempo (120.0f);
    auto out = patch.render ({ 300 });
    EXPECT_EQ (out[0].back(), 120.0f);
    // Output 1 is 15000 divided by the tempo: 15000 / 120 = 125, and 15000 / 90 gives the 166.67
    // expected below.
    EXPECT_EQ (out[1].back(), 125.0f);

    // Without smoothing a tempo change shows at the next slice, in one step.
    patch.engine.setTempo (90.0f);
    out = patch.render ({ 10 });
    EXPECT_EQ (out[0].front(), 90.0f);
    EXPECT_FLOAT_EQ (out[1].front(), 1000.0f / 6.0f);

    StatePatch flags (2, 4);
    flags.engine.setPlayState (true, false);
    out = flags.render ({ 10 });
    EXPECT_EQ (out[0].back(), 1.0f);
    EXPECT_EQ (out[1].back(), sampleRate);
    EXPECT_TRUE (flags.module<UGState> (transportUnitId).getOutputPorts().isConstant (3));
}

TEST (UGState, SmoothingGlidesTheTempoAndLandsOnIt)
{
    StatePatch patch (0, 1);
    // The value is the step per sample: from 120 to 121 in steps of 0.01 takes 100 samples, so
    // sample 50 stands at 120.5.
    patch.send (makeSmoothingTimeMessage (0.01f), transportUnitId);
    // Lets the unit settle at the starting tempo, so that the change that follows is a glide.
    patch.render ({ 64 });
    patch.engine.setTempo (121.0f);
    const auto out = patch.render ({ 256 });
    EXPECT_EQ (out[0][0], 120.0f);
    EXPECT_NEAR (out[0][1], 120.01f, 1e-4f);
    EXPECT_NEAR (out[0][50], 120.5f, 1e-3f);
    EXPECT_EQ (out[0][110], 121.0f);
    // The ramp lands after 100 steps, give or take one of float rounding.
    const auto landed = std::find (out[0].begin(), out[0].end(), 121.0f) - out[0].begin();
    EXPECT_NEAR (static_cast<double> (landed), 100.0, 1.0);

    // Written as two divisions because sample 255 is compared exactly, and 15000 / 121 in one
    // division could round differently.
    const float target = 1000.0f / (121.0f / 15.0f);
    // This output glides by its own 0.01 per sample. Deriving it from the smoothed tempo would
    // give 15000 / 120.01, about 124.9896, which is outside the tolerance.
    EXPECT_NEAR (out[1][1], 125.0f - 0.01f, 1e-4f);
    EXPECT_EQ (out[1][255], target);
}

TEST (UGState, ASmoothingStepThatCannotReachTheTargetJumps)
{
    // Steps of zero, below zero or NaN would never arrive, so the very first sample must already
    // hold the new tempo.
    for (const float step : { 0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN() })
    {
        StatePatch patch (0, 1);
        patch.send (makeSmoothingTimeMessage (step), transportUnitId);
        patch.render ({ 64 });
        patch.engine.setTempo (150.0f);
        const auto out = patch.render ({ 64 });
        EXPECT_EQ (out[0].front(), 150.0f) << step;
        EXPECT_EQ (out[1].front(), 100.0f) << step;
    }
}

namespace
{
struct MeterPatch : UGenPatch
{
    explicit MeterPatch (std::vector<float> signal)
    {
        add (UGLevelMeter::typeId, transportUnitId);
        addPlayer (transportSignalId, std::move (signal));
        connect (transportSignalId, 0, transportUnitId, 0);
    }

    // The engine hands out an untyped pointer, so the cast is right only while `transportUnitId`
    // is a level meter.
    LevelMeterData& data()
    {
        return *static_cast<LevelMeterData*> (engine.getMeterData (ugentest::outChain, transportUnitId));
    }
};
} // namespace

TEST (UGLevelMeter, FollowsPeaksAndDecays)
{
    MeterPatch patch ({ 0.5f, 0.25f, 0.0f });
    patch.render ({ 1 });
    EXPECT_EQ (patch.data().readLevel(), 0.5f);
    patch.render ({ 1 });
    // A sample below the level does not replace it; the level shrinks by the factor 0.9999 per
    // sample, so 0.25 leaves 0.49995.
    EXPECT_FLOAT_EQ (patch.data().readLevel(), 0.5f * 0.9999f);
    patch.render ({ 10000 });
    // One decay from the second render plus 10000 from the third make the exponent 10001, which
    // gives about 0.184.
    EXPECT_NEAR (patch.data().readLevel(), 0.5f * std::pow (0.9999f, 10001.0f), 1e-4f);
    EXPECT_FALSE (patch.data().readClip());
}

TEST (UGLevelMeter, HoldsAClipForOneSecondOfSlices)
{
    MeterPatch patch ({ 1.5f, 0.0f });
    patch.render ({ 1 });
    EXPECT_EQ (patch.data().readLevel(), 1.5f);
    EXPECT_TRUE (patch.data().readClip());
    patch.render ({ 255 });
    // 44100 samples of hold, counted down by each slice's length: 255, then
    // 171 slices of 256 leave 69, the next one runs it out.
    patch.render (std::vector<int> (171, 256));
    EXPECT_TRUE (patch.data().readClip());
    patch.render ({ 256 });
    EXPECT_FALSE (patch.data().readClip());
}

TEST (UGLevelMeter, AnAcknowledgedClipStaysClearedUntilTheNextOne)
{
    std::vector<float> signal (2048, 0.1f);
    signal[0] = 2.0f;
    // A negative peak clips by its magnitude. Index 1500 lies beyond the 1280 samples rendered
    // before the second check and inside the 512 that follow.
    signal[1500] = -1.25f;
    MeterPatch patch (signal);
    patch.render ({ 256 });
    ASSERT_TRUE (patch.data().readClip());
    patch.data().acknowledgeClip();
    patch.render ({ 256, 256, 256, 256 });
    EXPECT_FALSE (patch.data().readClip());
    patch.render ({ 512 });
    EXPECT_TRUE (patch.data().readClip());
}

TEST (UGLevelMeter, NanNeitherRaisesTheLevelNorClips)
{
    MeterPatch patch ({ 0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() });
    patch.render ({ 2 });
    // The NaN sample still counts as one step of decay.
    EXPECT_FLOAT_EQ (patch.data().readLevel(), 0.5f * 0.9999f);
    EXPECT_FALSE (patch.data().readClip());
    patch.render ({ 1 });
    EXPECT_TRUE (patch.data().readClip());

    // Clears the level and the clip together, even though infinity had just been metered.
    patch.module<UGLevelMeter> (transportUnitId).reset();
    EXPECT_EQ (patch.data().readLevel(), 0.0f);
    EXPECT_FALSE (patch.data().readClip());
}

// Peaks land on every place within a group of four samples and in slices of
// every length; the level must match the one-sample-at-a-time rule to the bit.
TEST (UGLevelMeter, MatchesTheSampleBySampleRuleInUnevenSlices)
{
    std::vector<float> signal (700);
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        const float quiet = 0.1f * static_cast<float> ((i * 7919) % 100) / 100.0f;
        // Every 37th sample is a peak between 0.2 and about 0.87 and the rest stay below 0.1. As
        // 37 is odd, the peaks move through all four places of a group. None of them reaches 1, so
        // only index 400 can clip.
        signal[i] = i % 37 == 0 ? 0.2f + 0.001f * static_cast<float> (i) : (i % 2 != 0 ? -quiet : quiet);
    }
    signal[400] = -1.25f;
    signal[401] = std::numeric_limits<float>::quiet_NaN();
    MeterPatch patch (signal);

    float expected = 0.0f;
    std::size_t rendered = 0;
    // The lengths add up to the 700 samples of the signal.
    for (const int slice : { 1, 3, 7, 64, 5, 128, 250, 242 })
    {
        patch.render ({ slice });
        for (const auto end = rendered + static_cast<std::size_t> (slice); rendered < end; ++rendered)
        {
            const float a = std::abs (signal[rendered]);
            // With a NaN the comparison is false, so it decays the level, as in the meter.
            expected = a >= expected ? a : expected * 0.9999f;
        }
        EXPECT_EQ (patch.data().readLevel(), expected) << rendered;
        // The clip shows once index 400 has been rendered, first after 458 samples, and its hold
        // outlasts the rest of the signal.
        EXPECT_EQ (patch.data().readClip(), rendered > 400) << rendered;
    }
}
