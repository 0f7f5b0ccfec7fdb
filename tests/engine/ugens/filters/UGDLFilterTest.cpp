#include "tests/engine/ugens/SplitRendering.h"
#include "tests/engine/ugens/UGenPatch.h"

#include "tests/engine/TestModules.h"
#include "engine/ugens/filters/DLFilterTables.h"
#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/filters/UGDLFilter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>

using namespace ugentest;
using Rate = Player::Rate;

namespace
{
constexpr int filterId = 2;
constexpr int dlFilterSignalId = 3;
constexpr int cutoffId = 4;
constexpr int resonanceId = 5;

// A filter fed by a signal player, with constant cutoff and resonance unless
// the test connects other players.
struct FilterPatch : UGenPatch
{
    FilterPatch (std::vector<float> signal, Rate signalRate, float cutoff, float resonance = 0.0f, int mode = 0)
    {
        add (UGDLFilter::typeId, filterId);
        addPlayer (dlFilterSignalId, std::move (signal), signalRate);
        connect (dlFilterSignalId, 0, filterId, 0);
        addPlayer (cutoffId, { cutoff }, Rate::constant);
        connect (cutoffId, 0, filterId, 1);
        addPlayer (resonanceId, { resonance }, Rate::constant);
        connect (resonanceId, 0, filterId, 2);
        bindOutput (0, filterId);
        send (makeFilterModeMessage (mode), filterId);
    }
};

// The same inside a feedback loop whose return is scaled by 0: the filter
// is ticked instead of running its block routines. Closed through the
// signal input (added to the signal), as an echo closes it, the controls
// keep their own flags, and the filter hears the sum one sample late (the
// loop is cut at its input); closed through the resonance input, the signal
// keeps its flags.
struct LoopedFilterPatch : FilterPatch
{
    enum class Loop
    {
        throughSignal,
        throughResonance
    };

    LoopedFilterPatch (std::vector<float> signal, Rate signalRate, float cutoff, Loop loop = Loop::throughSignal)
        : FilterPatch (std::move (signal), signalRate, cutoff)
    {
        constexpr int gainId = 6;
        constexpr int sumId = 7;
        engine.getImpl()->registerModuleType (testmodules::gainType,
                                              [] { return std::make_unique<testmodules::Gain>(); });
        add (testmodules::gainType, gainId);
        send (makeValueMessage (0.0f), gainId);
        connect (filterId, 0, gainId, 0);
        if (loop == Loop::throughResonance)
        {
            connect (gainId, 0, filterId, 2);
            return;
        }
        add (UG2Add::typeId, sumId);
        connect (dlFilterSignalId, 0, sumId, 0);
        connect (gainId, 0, sumId, 1);
        connect (sumId, 0, filterId, 0);
    }
};

// What a looped filter hears of a signal closed through the signal input.
std::vector<float> lateByOne (const std::vector<float>& signal, std::size_t from = 0)
{
    std::vector<float> late { from == 0 ? 0.0f : signal[from - 1] };
    late.insert (late.end(), signal.begin() + static_cast<std::ptrdiff_t> (from), signal.end() - 1);
    return late;
}

// DC gain of the whole filter: each section doubles DC through its input
// sum, times the output gain 0.24 / (r k + 1).
float lowPassDcGain (float resonance, float k)
{
    return 4.0f * 0.24f / (std::max (resonance, 0.00001f) * k + 1.0f);
}
} // namespace

struct DcCase
{
    std::vector<int> modes;
    float resonance;
    float expected;
};

class FilterDc : public ::testing::TestWithParam<DcCase>
{
};

TEST_P (FilterDc, SettlesOnAConstantInput)
{
    const DcCase& c = GetParam();
    FilterPatch patch ({ 1.0f }, Rate::constant, 0.0f, c.resonance);
    for (const int mode : c.modes)
        patch.send (makeFilterModeMessage (mode), filterId);
    const auto out = patch.renderChannel0 (30000);
    EXPECT_NEAR (out.back(), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P (
    Modes, FilterDc,
    ::testing::Values (DcCase { { 0 }, 0.0f, lowPassDcGain (0.0f, 4.0f) },
                       DcCase { { 0 }, 0.5f, lowPassDcGain (0.5f, 4.0f) },
                       DcCase { { 1 }, 0.0f, 0.0f },    // high-pass rejects DC
                       DcCase { { 2 }, 0.3f, 0.0f },    // so does band-pass
                       DcCase { { 1, 7 }, 0.0f, 0.0f }, // an unknown mode keeps the high-pass taps
                       DcCase { { 0, 7 }, 0.5f, lowPassDcGain (0.5f, 2.0f) })); // ... with gain factor 2

TEST (UGDLFilter, ANanInputBreaksOnlyTheBlockItArrivesIn)
{
    auto signal = testSignal (1024);
    signal[100] = std::numeric_limits<float>::quiet_NaN();
    FilterPatch patch (signal, Rate::audio, 0.3f);
    const auto first = patch.renderChannel0 (512);
    const auto second = patch.renderChannel0 (512);
    EXPECT_FALSE (std::isnan (first[99]));
    EXPECT_TRUE (std::isnan (first[100]));
    EXPECT_TRUE (std::isnan (first[511]));
    for (const float x : second)
        ASSERT_TRUE (std::isfinite (x));
}

TEST (UGDLFilter, RingsOnAfterTheInputFallsSilentThenGoesSilent)
{
    FilterPatch patch (testSignal (256), Rate::audio, 0.5f, 0.9f);
    patch.renderChannel0 (256);
    patch.module<Player> (dlFilterSignalId).rate = Rate::silent;
    const auto& port = patch.module<UGDLFilter> (filterId).getOutputPorts();

    // 200 silent samples in, the resonance still rings.
    const auto ringing = patch.renderChannel0 (200);
    EXPECT_FALSE (port.isSilent (0));
    EXPECT_GT (std::abs (ringing.back()), 1e-4f);
    patch.renderChannel0 (56);
    // The count is kept in whole slices: 256, then 512 > 256 silences the port.
    patch.renderChannel0 (256);
    EXPECT_FALSE (port.isSilent (0));
    const auto silent = patch.renderChannel0 (256);
    EXPECT_TRUE (port.isSilent (0));
    EXPECT_EQ (silent.back(), 0.0f);
}

TEST (UGDLFilter, ControlRateCutoffIsReadEveryControlIntervalOnly)
{
    // At 44100 Hz the interval is 17 samples: a control signal that holds the
    // reference value on samples 0, 17, 34 ... filters exactly like it.
    std::vector<float> wobbling (64);
    for (std::size_t i = 0; i < wobbling.size(); ++i)
        wobbling[i] = i % 17 == 0 ? 0.2f : 0.9f * static_cast<float> (i % 3) - 1.0f;
    FilterPatch controlled (testSignal (64), Rate::audio, 0.0f);
    controlled.module<Player> (cutoffId).samples = wobbling;
    controlled.module<Player> (cutoffId).rate = Rate::control;
    FilterPatch reference (testSignal (64), Rate::audio, 0.2f);
    EXPECT_EQ (controlled.renderChannel0 (64), reference.renderChannel0 (64));
}

TEST (UGDLFilter, AudioRateCutoffGlidesToAJumpInsteadOfFollowingAtOnce)
{
    // The cutoff jumps from 0 to 1 at sample 68; the control-rate reference
    // reads it there too (68 = 4 x 17) and follows at once.
    constexpr std::size_t change = 68;
    std::vector<float> cutoff (change, 0.0f);
    cutoff.push_back (1.0f);
    FilterPatch gliding (testSignal (4096), Rate::audio, 0.0f);
    gliding.module<Player> (cutoffId).samples = cutoff;
    gliding.module<Player> (cutoffId).rate = Rate::audio;
    FilterPatch jumped (testSignal (4096), Rate::audio, 0.0f);
    jumped.module<Player> (cutoffId).samples = cutoff;
    jumped.module<Player> (cutoffId).rate = Rate::control;
    const auto a = gliding.renderChannel0 (4096);
    const auto b = jumped.renderChannel0 (4096);
    EXPECT_EQ (std::vector<float> (a.begin(), a.begin() + change), std::vector<float> (b.begin(), b.begin() + change));
    // The smoothed cutoff needs 1 / 0.0085 = 118 samples to cover one unit.
    EXPECT_GT (std::abs (a[change + 20] - b[change + 20]), 1e-3f);
    EXPECT_NEAR (a[4095], b[4095], 1e-4f);
}

namespace
{
struct FirstCutoffCase
{
    const char* name;
    Rate cutoffRate;
    bool looped;
};

std::ostream& operator<< (std::ostream& stream, const FirstCutoffCase& c)
{
    return stream << c.name;
}
} // namespace

class FirstCutoff : public ::testing::TestWithParam<FirstCutoffCase>
{
};

// A fresh or reset filter sounds at its cutoff from the first sample: the
// glide only smooths changes of a cutoff that is already sounding.
TEST_P (FirstCutoff, IsTakenAtOnceAfterCreationAndReset)
{
    const FirstCutoffCase& c = GetParam();
    const auto signal = testSignal (1024);
    std::unique_ptr<FilterPatch> patch = c.looped ? std::make_unique<LoopedFilterPatch> (signal, Rate::audio, 1.0f)
                                                  : std::make_unique<FilterPatch> (signal, Rate::audio, 1.0f);
    patch->module<Player> (cutoffId).rate = c.cutoffRate;
    FilterPatch reference (c.looped ? lateByOne (signal) : signal, Rate::audio, 1.0f);
    const auto first = patch->renderChannel0 (512);
    const auto expectedFirst = reference.renderChannel0 (512);
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_NEAR (first[i], expectedFirst[i], 1e-6f) << i;

    // After a reset the new cutoff is taken at once as well.
    patch->module<Player> (cutoffId).samples = { 0.2f };
    patch->module<UGDLFilter> (filterId).reset();
    const std::vector<float> rest (signal.begin() + 512, signal.end());
    FilterPatch resetReference (c.looped ? lateByOne (signal, 512) : rest, Rate::audio, 0.2f);
    const auto second = patch->renderChannel0 (512);
    const auto expectedSecond = resetReference.renderChannel0 (512);
    for (std::size_t i = 0; i < second.size(); ++i)
        ASSERT_NEAR (second[i], expectedSecond[i], 1e-6f) << i;
}

INSTANTIATE_TEST_SUITE_P (Paths, FirstCutoff,
                          ::testing::Values (FirstCutoffCase { "AudioRate", Rate::audio, false },
                                             FirstCutoffCase { "LoopedConstant", Rate::constant, true },
                                             FirstCutoffCase { "LoopedControl", Rate::control, true },
                                             FirstCutoffCase { "LoopedAudioRate", Rate::audio, true }),
                          [] (const ::testing::TestParamInfo<FirstCutoffCase>& info)
                          { return std::string (info.param.name); });

TEST (UGDLFilter, ALaterChangeInsideAFeedbackLoopStillGlides)
{
    // A constant cutoff that moves from 0 to 1 one slice in: the looped
    // filter glides one step per control update, the plain one jumps.
    LoopedFilterPatch looped (testSignal (4096), Rate::audio, 0.0f);
    FilterPatch plain (lateByOne (testSignal (4096)), Rate::audio, 0.0f);
    looped.renderChannel0 (256);
    plain.renderChannel0 (256);
    looped.module<Player> (cutoffId).samples = { 1.0f };
    plain.module<Player> (cutoffId).samples = { 1.0f };
    const auto a = looped.renderChannel0 (3840);
    const auto b = plain.renderChannel0 (3840);
    EXPECT_GT (std::abs (a[100] - b[100]), 1e-3f);
    // 118 updates of 17 samples cover the unit.
    EXPECT_NEAR (a[3839], b[3839], 1e-4f);
}

TEST (UGDLFilter, InsideAFeedbackLoopUnevenBlocksRenderTheSame)
{
    // A control-rate cutoff that steps now and then: the looped filter
    // glides after every step, on a schedule that must not restart with
    // each block.
    std::vector<float> cutoff;
    for (int i = 0; i < 1500; ++i)
        cutoff.push_back (i < 300 ? 0.8f : i < 700 ? -0.3f : 0.5f + 0.0005f * static_cast<float> (i % 200));
    for (const Rate rate : { Rate::control, Rate::audio })
        expectSameOverSplits ({ { 1500 }, { 1, 7, 300, 13, 256, 511, 97, 315 } },
                              [&] (const std::vector<int>& blocks)
                              {
                                  LoopedFilterPatch patch (testSignal (1500), Rate::audio, 0.0f);
                                  patch.module<Player> (cutoffId).samples = cutoff;
                                  patch.module<Player> (cutoffId).rate = rate;
                                  return patch.render (blocks)[0];
                              });
}

TEST (UGDLFilter, InsideAFeedbackLoopAConstantCutoffGlidesAsAMovingOneDoes)
{
    // The same cutoff steps, once as a constant and once as a control-rate
    // signal: once a constant glide settles the filter stops looking for
    // updates until the slice ends, and the next step must still glide on
    // the very samples the control-rate one does.
    LoopedFilterPatch constant (testSignal (9000), Rate::audio, 0.0f);
    LoopedFilterPatch moving (testSignal (9000), Rate::audio, 0.0f);
    moving.module<Player> (cutoffId).rate = Rate::control;
    // Each step is held long enough for its glide to settle.
    std::vector<int> blocks;
    for (int repeat = 0; repeat < 5; ++repeat)
        blocks.insert (blocks.end(), { 100, 37, 256, 5, 171 });
    std::vector<float> a;
    std::vector<float> b;
    for (const float cutoff : { 0.0f, 1.0f, 0.3f })
    {
        for (LoopedFilterPatch* patch : { &constant, &moving })
            patch->module<Player> (cutoffId).samples = { cutoff };
        const auto nextA = constant.render (blocks)[0];
        const auto nextB = moving.render (blocks)[0];
        a.insert (a.end(), nextA.begin(), nextA.end());
        b.insert (b.end(), nextB.begin(), nextB.end());
    }
    ASSERT_EQ (a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ (a[i], b[i]) << "at " << i;
}

TEST (UGDLFilter, HasDefinedCoefficientsWhenTheFirstComputationIsSkipped)
{
    // Cutoff near 0 Hz and resonance 0: within the hysteresis of the initial
    // values, so nothing is computed; the filter must still run sanely.
    FilterPatch patch (testSignal (2048), Rate::audio, -20.0f);
    for (const float x : patch.renderChannel0 (2048))
        ASSERT_LT (std::abs (x), 0.01f);
}

TEST (UGDLFilter, FiltersAConstantInputInsideAFeedbackLoop)
{
    // Ticked with a constant signal, the filter must filter as it does outside.
    LoopedFilterPatch looped ({ 1.0f }, Rate::constant, 0.0f, LoopedFilterPatch::Loop::throughResonance);
    FilterPatch plain ({ 1.0f }, Rate::constant, 0.0f);

    const auto a = looped.renderChannel0 (8192);
    EXPECT_TRUE (looped.module<UGDLFilter> (filterId).isInFeedbackLoop());
    EXPECT_NEAR (a.back(), plain.renderChannel0 (8192).back(), 1e-6f);
    EXPECT_NEAR (a.back(), lowPassDcGain (0.0f, 4.0f), 1e-4f);
}

TEST (DLFilterTables, InterpolatesBetweenGridPointsAndStaysInsideAtNyquist)
{
    using T = DLFilterTables;
    for (int table = 0; table < T::numTables; ++table)
    {
        const auto t = static_cast<T::Table> (table);
        const auto pick = [t] (const T::Coefficients& c)
        {
            const float values[] = { c.f1, c.d1, c.f2, c.d2 };
            return values[t];
        };
        EXPECT_FLOAT_EQ (pick (T::interpolate (0.0f, 0.0f)), T::entry (t, 0, 0));
        EXPECT_NEAR (pick (T::interpolate (0.05f, 0.05f)),
                     0.25f * (T::entry (t, 0, 0) + T::entry (t, 0, 1) + T::entry (t, 1, 0) + T::entry (t, 1, 1)),
                     1e-5f);
        // Cutoff 1 is the last column; resonance 0.98 weighs row 10 by 0.8.
        EXPECT_NEAR (pick (T::interpolate (1.0f, 0.98f)), 0.2f * T::entry (t, 9, 10) + 0.8f * T::entry (t, 10, 10),
                     1e-6f);
    }
    EXPECT_FLOAT_EQ (T::entry (T::section2Damping, 10, 0), 0.201716f);
    EXPECT_FLOAT_EQ (T::entry (T::section1Frequency, 4, 7), 1.5076f);
}

TEST (UGDLFilter, BrokenControlsNeverIndexOutsideTheTables)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float cutoff;
        float resonance;
    } cases[] = { { nan, 0.5f }, { 300.0f, nan }, { inf, inf }, { -inf, -inf }, { 1e9f, 7.0f } };
    for (const auto& c : cases)
    {
        FilterPatch patch (testSignal (512), Rate::audio, c.cutoff, c.resonance);
        // The cutoff goes to the tables as given, in Hz.
        patch.engine.setPitchToFrequency ([] (float hz) noexcept { return hz; });
        for (const float x : patch.renderChannel0 (512))
            ASSERT_TRUE (std::isfinite (x)) << c.cutoff << " " << c.resonance;
    }
}

TEST (UGDLFilter, ANanCutoffSampleDoesNotStickInTheGlide)
{
    std::vector<float> cutoff (1024, 0.3f);
    cutoff[10] = std::numeric_limits<float>::quiet_NaN();
    FilterPatch broken (testSignal (1024), Rate::audio, 0.3f);
    broken.module<Player> (cutoffId).samples = cutoff;
    broken.module<Player> (cutoffId).rate = Rate::audio;
    FilterPatch clean (testSignal (1024), Rate::audio, 0.3f);
    clean.module<Player> (cutoffId).rate = Rate::audio;
    const auto a = broken.renderChannel0 (1024);
    const auto b = clean.renderChannel0 (1024);
    // The skipped sample delays the glide by one step; after it the two agree
    // up to the coefficient hysteresis (cutoffs within 0.00004 of each other).
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (a[i])) << i;
        if (i >= 512)
        {
            ASSERT_NEAR (a[i], b[i], 1e-3f) << i;
        }
    }
}

// A constant cutoff and a control-rate one that holds the same value give
// the same bits, looped or not (see above). Two filters, the first one's
// cutoff flagged as each step says and the second one's as its twin's
// rate says, must then agree bit for bit whatever the steps change: that
// shows the routines a filter keeps from slice to slice are dropped when
// its input flags, its mode or its state change them.
namespace
{
constexpr int twinStepFrames = 512;

struct TwinStep
{
    Rate rate;
    Rate twinRate;
    std::function<void (FilterPatch&)> before;
};

void expectTwinsAgree (const std::vector<float>& cutoff, const std::vector<TwinStep>& steps)
{
    for (const bool looped : { false, true })
    {
        SCOPED_TRACE (looped ? "looped" : "plain");
        const auto signal = testSignal (twinStepFrames * static_cast<int> (steps.size()));
        std::array<std::unique_ptr<FilterPatch>, 2> twins;
        for (auto& twin : twins)
        {
            twin = looped ? std::make_unique<LoopedFilterPatch> (signal, Rate::audio, 0.0f)
                          : std::make_unique<FilterPatch> (signal, Rate::audio, 0.0f);
            twin->module<Player> (cutoffId).samples = cutoff;
        }
        const std::vector<int> blocks (twinStepFrames / 32, 32);
        for (std::size_t step = 0; step < steps.size(); ++step)
        {
            std::array<std::vector<float>, 2> out;
            for (std::size_t k = 0; k < twins.size(); ++k)
            {
                if (steps[step].before)
                    steps[step].before (*twins[k]);
                twins[k]->module<Player> (cutoffId).rate = k == 0 ? steps[step].rate : steps[step].twinRate;
                out[k] = twins[k]->render (blocks)[0];
            }
            ASSERT_EQ (out[0], out[1]) << "step " << step;
        }
    }
}

// Each value held for one step.
std::vector<float> heldCutoffs (const std::vector<float>& values)
{
    std::vector<float> cutoff;
    for (const float value : values)
        cutoff.insert (cutoff.end(), twinStepFrames, value);
    return cutoff;
}
} // namespace

TEST (UGDLFilter, ACutoffThatStopsAndStartsMovingIsReadAsItIsFlagged)
{
    // The cutoff comes back to where it was held before it moved.
    std::vector<float> cutoff = heldCutoffs ({ 0.3f, 0.0f, 0.3f, 0.3f });
    for (int i = 0; i < twinStepFrames; ++i)
        cutoff[static_cast<std::size_t> (twinStepFrames + i)] = 0.3f + 0.001f * static_cast<float> (i);
    expectTwinsAgree (cutoff, { { Rate::constant, Rate::control, nullptr },
                                { Rate::control, Rate::control, nullptr },
                                { Rate::constant, Rate::control, nullptr },
                                { Rate::constant, Rate::control, nullptr } });
}

TEST (UGDLFilter, AModeChangeBetweenSlicesTakesTheNewTapsAtOnce)
{
    // The twin's cutoff changes its flags with each mode, which makes it
    // pick its routines afresh.
    const auto mode = [] (int m)
    { return [m] (FilterPatch& patch) { patch.send (makeFilterModeMessage (m), filterId); }; };
    expectTwinsAgree (heldCutoffs ({ 0.5f, 0.5f, 0.5f }), { { Rate::constant, Rate::constant, nullptr },
                                                            { Rate::constant, Rate::control, mode (1) },
                                                            { Rate::constant, Rate::constant, mode (2) } });
}

TEST (UGDLFilter, AHeldCutoffIsTunedAfreshWhenThePitchConversionChanges)
{
    const auto retune = [] (FilterPatch& patch)
    { patch.engine.setPitchToFrequency ([] (float pitch) noexcept { return 200.0f + 5000.0f * pitch; }); };
    expectTwinsAgree (heldCutoffs ({ 0.5f, 0.5f }),
                      { { Rate::constant, Rate::control, nullptr }, { Rate::constant, Rate::control, retune } });
}

TEST (UGDLFilter, AResetUnderAHeldCutoffStillLetsTheNextChangeGlide)
{
    const auto reset = [] (FilterPatch& patch) { patch.module<UGDLFilter> (filterId).reset(); };
    expectTwinsAgree (heldCutoffs ({ 1.0f, 1.0f, 0.2f }), { { Rate::constant, Rate::control, nullptr },
                                                            { Rate::constant, Rate::control, reset },
                                                            { Rate::constant, Rate::control, nullptr } });
}
