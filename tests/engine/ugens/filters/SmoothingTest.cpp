/*
 * Checks two smoothing modules: one that ramps in a straight line to a target set by message, and
 * one that follows an input signal through a one-pole filter. Each test sets up a rig through a
 * helper, posts messages with sample offsets, renders in one or more blocks, and compares samples
 * and the output's flags. Several expectations are exact, because the modules must land on a
 * target or repeat a recurrence bit for bit. State carries over between renders of the same rig,
 * and a reset is tested as a separate event.
 */
#include "tests/engine/ugens/UGenRig.h"

#include "engine/ugens/filters/UGInertiaV.h"
#include "engine/ugens/filters/UGSmoother.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ugenrig;

namespace
{
constexpr int smoothingUnitId = 10;
constexpr int smoothingSignalId = 2;

EngineMessage to (EngineMessage message)
{
    return message.toOutputModule (smoothingUnitId);
}

// Posts both times at the default offset, ahead of any value a test posts later, so that they are
// in force when the first ramp starts.
Rig& inertia (Rig& rig, float riseMs, float fallMs)
{
    rig.add (UGInertiaV::typeId, smoothingUnitId);
    rig.probe (smoothingUnitId);
    rig.post (to (makeRiseTimeMessage (riseMs)));
    rig.post (to (makeFallTimeMessage (fallMs)));
    return rig;
}

// Index of the first sample at or after `from` that equals `value`.
std::size_t firstAt (const std::vector<float>& out, float value, std::size_t from)
{
    // Compares exactly, so it finds a landing only if the ramp ends on the target itself. With no
    // match it returns out.size(), which then fails the callers' checks of the landing point.
    for (std::size_t i = from; i < out.size(); ++i)
        if (out[i] == value)
            return i;
    return out.size();
}
} // namespace

// No times and no value are posted here, so this covers the module's state as it is built.
TEST (UGInertiaV, NewModuleWithTargetZeroIsSilentFromItsFirstSlice)
{
    Rig rig;
    rig.add (UGInertiaV::typeId, smoothingUnitId);
    rig.probe (smoothingUnitId);
    EXPECT_EQ (rig.render (64), std::vector<float> (64, 0.0f));
    EXPECT_EQ (flagsOf (rig.module (smoothingUnitId)), Flags::silent);
}

TEST (UGInertiaV, FirstSliceJumpsToTheTarget)
{
    Rig rig;
    inertia (rig, 100.0f, 100.0f);
    // The value is there at the start of the first slice, so the output takes it at once despite
    // the 100 ms rise. A value that arrives later within that slice ramps instead, as the next
    // test shows.
    rig.post (to (makeValueMessage (0.7f)));
    EXPECT_EQ (rig.render (64), std::vector<float> (64, 0.7f));
    EXPECT_EQ (flagsOf (rig.module (smoothingUnitId)), Flags::constant);
}

TEST (UGInertiaV, RiseRampsLinearlyOverTheRiseTimeAndLandsExactlyOnTheTarget)
{
    constexpr std::size_t k = 100;
    Rig rig (48000.0f);
    // The two times differ widely so that a mix-up shows: the rise takes 4800 samples, while the
    // fall time would give 144.
    inertia (rig, 100.0f, 3.0f);
    rig.post (to (makeValueMessage (1.0f)), static_cast<int> (k));
    const std::vector<float> out = rig.render (std::vector<int> (24, 256));

    EXPECT_EQ (out[k - 1], 0.0f);
    EXPECT_EQ (out[k], 0.0f) << "the sample at the message's offset keeps the old value";
    // One sample's share of the rise: 48 samples per ms * 100 ms = 4800 steps from 0 to 1.
    const float step = 1.0f / (48000.0f / 1000.0f * 100.0f);
    float expected = 0.0f;
    const std::size_t landed = firstAt (out, 1.0f, k);
    for (std::size_t i = k + 1; i < landed; ++i)
    {
        // Adds the step over and over as the ramp does, so that the rounding builds up alike and
        // the samples can be compared exactly. The same rounding can move the landing by a sample,
        // hence the tolerance of 1 below.
        expected += step;
        ASSERT_EQ (out[i], expected) << "sample " << i;
        ASSERT_NEAR (out[i], static_cast<float> (i - k) / 4800.0f, 1e-4f);
    }
    EXPECT_NEAR (static_cast<double> (landed - k), 4800.0, 1.0);
    for (std::size_t i = landed; i < out.size(); ++i)
        ASSERT_EQ (out[i], 1.0f) << "sample " << i;
    EXPECT_EQ (flagsOf (rig.module (smoothingUnitId)), Flags::constant) << "idle once landed";
}

TEST (UGInertiaV, FallUsesTheFallTimeAndAReversalStartsAFreshRampFromWhereItIs)
{
    Rig rig (48000.0f);
    inertia (rig, 10.0f, 20.0f);
    rig.post (to (makeValueMessage (1.0f)));
    // The first value is taken at once, so the output is already 1 when this fall begins. Offsets
    // count over the whole render, so 400 lies in the second block of 256.
    rig.post (to (makeValueMessage (0.0f)), 100);
    rig.post (to (makeValueMessage (1.0f)), 400);
    const std::vector<float> out = rig.render (std::vector<int> (6, 256));

    // Falling: 1 over 20 ms = 960 samples.
    EXPECT_EQ (out[100], 1.0f);
    // 300 of the 960 falling samples have passed: 1 - 0.3125 = 0.6875.
    EXPECT_NEAR (out[400], 1.0f - 300.0f / 960.0f, 1e-5f);
    // Rising again: the 0.3125 left over 10 ms = 480 samples.
    const float reached = out[400];
    // A new ramp takes the full rise time for whatever distance is left. Halfway through its 480
    // samples it is at 0.6875 + 0.15625 = 0.84375.
    EXPECT_NEAR (out[640], reached + (1.0f - reached) * 240.0f / 480.0f, 1e-5f);
    // The search starts after the turn, because the output was already 1 up to sample 100.
    const std::size_t landed = firstAt (out, 1.0f, 401);
    EXPECT_NEAR (static_cast<double> (landed), 880.0, 1.0);
}

TEST (UGInertiaV, ZeroOrNegligibleTimeReachesTheTargetOnTheNextSample)
{
    // The second time is far below one sample, so it has to act like zero and not produce a huge
    // step.
    for (const float time : { 0.0f, 5e-7f })
    {
        Rig rig;
        inertia (rig, time, time);
        rig.post (to (makeValueMessage (2.0f)), 10);
        rig.post (to (makeValueMessage (-3.0f)), 20);
        const std::vector<float> out = rig.render (32);
        EXPECT_EQ (out[10], 0.0f);
        EXPECT_EQ (out[11], 2.0f);
        EXPECT_EQ (out[20], 2.0f);
        EXPECT_EQ (out[21], -3.0f);
    }
}

TEST (UGInertiaV, NegativeTimeRampsLikeItsSize)
{
    Rig rig (48000.0f);
    inertia (rig, -1.0f, -1.0f);
    rig.post (to (makeValueMessage (1.0f)), 10);
    const std::vector<float> out = rig.render (128);
    // 1 ms is 48 samples, so 24 samples after the message the ramp is halfway, and it lands at 10
    // + 48 = 58.
    EXPECT_NEAR (out[34], 0.5f, 1e-5f);
    EXPECT_NEAR (static_cast<double> (firstAt (out, 1.0f, 10)), 58.0, 1.0);
}

TEST (UGInertiaV, SlewModeMovesAtOneFullScalePerRiseTime)
{
    Rig rig (48000.0f);
    inertia (rig, 10.0f, 10.0f);
    // In this mode the time sets a speed, not a duration: without it the move to 0.25 would take
    // the full 480 samples.
    rig.post (to (makeInertiaModeMessage (1)));
    rig.post (to (makeValueMessage (0.25f)), 8);
    const std::vector<float> out = rig.render (256);
    // 1.0 per 480 samples: 0.25 takes 120.
    EXPECT_NEAR (out[8 + 60], 0.125f, 1e-5f);
    EXPECT_NEAR (static_cast<double> (firstAt (out, 0.25f, 8)), 128.0, 1.0);
}

TEST (UGInertiaV, ResetJumpsToTheTargetUnlessRestartIsOff)
{
    for (const bool restart : { true, false })
    {
        Rig rig (48000.0f);
        inertia (rig, 100.0f, 100.0f);
        rig.post (to (makeInertiaRestartMessage (restart)));
        rig.post (to (makeValueMessage (1.0f)), 10);
        // The ramp starts after sample 10, so 53 of its 4800 steps are done when this render ends.
        // If the reset leaves it alone, the next sample is step 54 and the last one step 117.
        rig.render (64);
        rig.engine.resetAllModules();
        const std::vector<float> out = rig.render (64);
        if (restart)
        {
            EXPECT_EQ (out, std::vector<float> (64, 1.0f));
            EXPECT_EQ (flagsOf (rig.module (smoothingUnitId)), Flags::constant);
        }
        else
        {
            EXPECT_NEAR (out[0], 54.0f / 4800.0f, 1e-6f) << "the ramp carries on";
            EXPECT_NEAR (out[63], 117.0f / 4800.0f, 1e-6f);
        }
    }
}

TEST (UGInertiaV, RampRendersTheSameInAnyBlockSplit)
{
    auto render = [] (const std::vector<int>& blocks)
    {
        Rig rig (48000.0f);
        inertia (rig, 2.0f, 3.0f);
        // This value is taken at once; the fall from 40 lasts 144 samples and the rise from 200
        // lasts 96. The ramp has landed by about 296, so the new rise time at 300 finds the output
        // at rest.
        rig.post (to (makeValueMessage (0.5f)));
        rig.post (to (makeValueMessage (-1.0f)), 40);
        rig.post (to (makeValueMessage (0.25f)), 200);
        rig.post (to (makeRiseTimeMessage (1.0f)), 300);
        return rig.render (blocks);
    };
    EXPECT_EQ (render (oneBlock()), render (unevenBlocks()));
}

namespace
{
Rig& smoother (Rig& rig, Flags flags, std::vector<float> signal, float coefficient)
{
    rig.add (UGSmoother::typeId, smoothingUnitId);
    rig.addSource (smoothingSignalId, flags, std::move (signal));
    rig.connect (smoothingSignalId, smoothingUnitId, 0);
    rig.probe (smoothingUnitId);
    // The message's value is used directly as the filter coefficient, as the recurrence in the
    // next test shows, and not as a length of time.
    rig.post (to (makeSmoothingTimeMessage (coefficient)));
    return rig;
}
} // namespace

TEST (UGSmoother, FollowsItsCoefficient)
{
    for (const float coefficient : { 1.0f, 0.075f, 0.0025f })
    {
        Rig rig;
        smoother (rig, Flags::audioRate, { 1.0f, 1.0f, 0.5f, -2.0f, 0.0f }, coefficient);
        const std::vector<float> out = rig.render (200);
        EXPECT_EQ (flagsOf (rig.module (smoothingUnitId)), Flags::audioRate);
        const float inputs[] = { 1.0f, 1.0f, 0.5f, -2.0f, 0.0f };
        float y = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            // The terms are added in this order because the comparison is exact, and another order
            // could round differently. The small offset is added on each sample, whatever the
            // input.
            y = y + (inputs[i % 5] - y) * coefficient + 1e-8f;
            ASSERT_EQ (out[i], y) << "coefficient " << coefficient << " sample " << i;
        }
        // With a coefficient of 1 the previous output cancels out: from 0.5 the step is -2.5,
        // which lands on the input of -2 plus the offset.
        if (coefficient == 1.0f)
        {
            EXPECT_EQ (out[3], -2.0f + 1e-8f);
        }
    }
}

TEST (UGSmoother, ConstantInputIsApproachedGeometricallyAndSettlesJustAboveIt)
{
    Rig rig;
    smoother (rig, Flags::constant, { 1.0f }, 0.075f);
    const std::vector<float> out = rig.render (std::vector<int> (8, 256));
    EXPECT_EQ (flagsOf (rig.module (smoothingUnitId)), Flags::varying) << "still gliding towards a constant";
    // After ten samples 0.925^10, about 0.459, of the distance is left, so the output is near
    // 0.541. It comes to rest where the pull back to the input equals the offset, at 1e-8 / 0.075
    // above it.
    EXPECT_NEAR (out[9], 1.0f - std::pow (0.925f, 10.0f), 1e-5f);
    // Near 1 the offset is below half a float step, so it settles within one.
    EXPECT_NEAR (out.back(), 1.0f + 1e-8f / 0.075f, 1.2e-6f);
}

TEST (UGSmoother, SilentInputFallsSilentTheSliceAfterTheOutputDecaysTo0_00004)
{
    Rig rig;
    // A coefficient of 1 brings the output to 1 within the first render, which gives the decay a
    // known start before the input goes silent.
    SignalSource& source = smoother (rig, Flags::constant, { 1.0f }, 1.0f).as<SignalSource> (smoothingSignalId);
    rig.render (16);
    source.set (Flags::silent, {});
    rig.post (to (makeSmoothingTimeMessage (0.5f)));
    // Halving from 1: 2^-14 is the last output above 0.00004, 2^-15 the first
    // at or below it.
    std::vector<float> out = rig.render (14);
    EXPECT_EQ (flagsOf (rig.module (smoothingUnitId)), Flags::varying);
    EXPECT_GT (out[13], 0.00004f);
    out = rig.render (14);
    EXPECT_EQ (flagsOf (rig.module (smoothingUnitId)), Flags::varying) << "the last output was above the threshold";
    EXPECT_LE (out[0], 0.00004f);
    // The slice before ended far below the threshold, so this one is skipped: it is flagged silent
    // and holds exact zeros, without the small offset that filtering would leave.
    out = rig.render (14);
    EXPECT_EQ (flagsOf (rig.module (smoothingUnitId)), Flags::silent);
    EXPECT_EQ (out, std::vector<float> (14, 0.0f));
}

TEST (UGSmoother, BelowCoefficient0_00025TheFloorStaysAboveTheThresholdAndNeverFallsSilent)
{
    Rig rig;
    SignalSource& source = smoother (rig, Flags::constant, { 1.0f }, 1.0f).as<SignalSource> (smoothingSignalId);
    rig.render (16);
    source.set (Flags::silent, {});
    // With a silent input the output rests at 1e-8 divided by the coefficient, here 0.0001, which
    // is above 0.00004. The two are equal at a coefficient of 0.00025, so below that the switch to
    // silence is not reached.
    rig.post (to (makeSmoothingTimeMessage (0.0001f)));
    // 204800 samples at this coefficient shrink the starting 1 by about e^-20, so only the floor
    // is left to measure.
    const std::vector<float> out = rig.render (std::vector<int> (800, 256));
    EXPECT_EQ (flagsOf (rig.module (smoothingUnitId)), Flags::varying);
    EXPECT_NEAR (out.back(), 1e-8f / 0.0001f, 1e-6f);
}

TEST (UGSmoother, ResetClearsTheStateButKeepsTheCoefficient)
{
    Rig rig;
    smoother (rig, Flags::constant, { 1.0f }, 0.5f);
    rig.render (64);
    rig.engine.resetAllModules();
    const std::vector<float> out = rig.render (2);
    // From a cleared state one step covers half the way to 1. A kept state would give about 1, and
    // a lost coefficient some other step.
    EXPECT_EQ (out[0], 0.5f + 1e-8f);
}

// Only the switch to silence is made per slice (once the input is silent
// and the output has decayed to 0.00004), so there two splits may differ by
// up to that threshold; a sounding input renders identically.
TEST (UGSmoother, RendersTheSameInAnyBlockSplit)
{
    std::vector<float> signal;
    // A square wave between 1 and -0.5 that changes about every 157 samples. The filter is still
    // gliding at each change, so state lost at a block boundary would show.
    for (int i = 0; i < 512; ++i)
        signal.push_back (std::sin (0.02f * static_cast<float> (i)) > 0.0f ? 1.0f : -0.5f);
    auto render = [&] (const std::vector<int>& blocks)
    {
        Rig rig;
        smoother (rig, Flags::varying, signal, 0.01f);
        return rig.render (blocks);
    };
    EXPECT_EQ (render (oneBlock()), render (unevenBlocks()));
}
