/*
 * Checks a filter that has a one-pole lowpass and highpass and a notch, by rendering it through a
 * harness and comparing samples with values worked out by hand or with a second render. Pitch is
 * converted to Hz one to one, so cutoffs are written in Hz. The early tests use a small fixture
 * that wires signal, cutoff and depth to inputs 0, 1 and 2; later ones build the harness
 * themselves to move controls or change a constant midway. The last two share one render routine
 * and compare block splits and looped against plain rendering.
 */
#include "tests/engine/ugens/ControlSignal.h"
#include "tests/engine/ugens/SplitRendering.h"
#include "tests/engine/ugens/UGenHarness.h"

#include "engine/ugens/filters/UGGenFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int filterType = 34;
constexpr int genFilterId = 10;
constexpr float genFilterRate = 48000.0f;
constexpr double twoPi = 6.283185307179586;

// Messages with the same offset are passed in list order, and the test that sends two modes at
// once depends on that order.
EngineMessage mode (int m, int offset = 0)
{
    return makeFilterModeMessage (m).toOutputModule (genFilterId).setSampleOffset (offset);
}

std::vector<float> genFilterSine (double hz, int n)
{
    std::vector<float> x (static_cast<std::size_t> (n));
    // The phase is computed from k in double precision, so no rounding error builds up along the
    // signal, and sample 0 is exactly 0.
    for (std::size_t k = 0; k < x.size(); ++k)
        x[k] = static_cast<float> (std::sin (twoPi * hz * static_cast<double> (k) / genFilterRate));
    return x;
}

// A filter on host input 0 (signal) with constant cutoff and depth.
class Filter
{
public:
    Filter (float cutoff, float depth, int inputs = 1)
        : harness (inputs, genFilterRate)
    {
        harness.getEngine().setPitchToFrequency (pitchIsHz);
        harness.add (filterType, genFilterId);
        harness.feed (0, genFilterId, 0);
        harness.feedConstant (cutoff, genFilterId, 1);
        harness.feedConstant (depth, genFilterId, 2);
        harness.bind (0, genFilterId, 0);
    }

    std::vector<float> render (const std::vector<float>& signal, const std::vector<EngineMessage>& messages = {})
    {
        // The whole signal goes through as a single block. The harness lives as long as the
        // fixture, so a test that needs a fresh filter state builds a new Filter.
        return harness.render ({ signal }, { static_cast<int> (signal.size()) }, messages)[0];
    }

    UGGenFilter& filter() { return harness.module<UGGenFilter> (genFilterId); }

    UGenHarness harness;
};
} // namespace

TEST (UGGenFilter, OnePoleStepResponses)
{
    // The expected first samples are those of a bilinear one-pole starting from zero state and hit
    // by a unit step. At 1000 Hz w is about 6283 and t is 96000, so the lowpass starts at 6283 /
    // 102283 = 0.061 and the highpass at 0.939. With the cutoff held at half the rate, w is about
    // 150796 and the lowpass starts at 0.611.
    const double w = twoPi * 1000.0;
    const double t = 2.0 * genFilterRate;
    const double nyquistW = 3.141592653589793 * genFilterRate;
    const struct
    {
        int mode;
        float cutoff;
        double first;
        double settled;
    } cases[] = {
        { UGGenFilter::lowpass, 1000.0f, w / (t + w), 1.0 },                // unity gain at DC
        { UGGenFilter::highpass, 1000.0f, t / (t + w), 0.0 },               // passes the edge, no DC
        { 2, 1000.0f, t / (t + w), 0.0 },                                   // any other one-pole mode is the highpass
        { UGGenFilter::lowpass, 30000.0f, nyquistW / (t + nyquistW), 1.0 }, // held at half the rate
        { UGGenFilter::lowpass, -5.0f, 0.0, 0.0 },                          // w = 0: the lowpass stands still
    };
    for (const auto& c : cases)
    {
        Filter f (c.cutoff, 0.0f);
        const auto out = f.render (std::vector<float> (4000, 1.0f), { mode (c.mode) });
        EXPECT_NEAR (out[0], c.first, 1e-6) << c.mode << " " << c.cutoff;
        EXPECT_NEAR (out[3999], c.settled, 1e-4) << c.mode << " " << c.cutoff;
    }
}

TEST (UGGenFilter, NotchDepthZeroPassesAndDepthOneCancelsItsTone)
{
    const struct
    {
        // Cutoff and tone differ only in the last case: a 20 Hz tone cancels under a 5 Hz setting
        // only if the cutoff is held at 20 Hz.
        float cutoff;
        double tone;
    } cases[] = { { 1000.0f, 1000.0 }, { 5000.0f, 5000.0 }, { 5.0f, 20.0 } /* held at 20 Hz */ };
    for (const auto& c : cases)
    {
        const auto input = genFilterSine (c.tone, 2000);
        Filter open (c.cutoff, 0.0f);
        const auto passed = open.render (input, { mode (UGGenFilter::notch) });
        // An open notch still adds a constant 2e-8 to its input, so the comparison includes it.
        for (std::size_t k = 0; k < input.size(); ++k)
            ASSERT_NEAR (passed[k], input[k] + 2e-8f, 1e-7f) << k;

        Filter closed (c.cutoff, 1.0f);
        const auto cancelled = closed.render (input, { mode (UGGenFilter::notch) });
        // A sampled sine obeys x[k] = 2 cos(w) x[k-1] - x[k-2], so it can cancel only once two
        // earlier samples are known. Samples 0 and 1 are therefore left out.
        for (std::size_t k = 2; k < input.size(); ++k)
            ASSERT_NEAR (cancelled[k], 0.0f, 2e-5f) << c.tone << " " << k;
    }
}

TEST (UGGenFilter, ModeTwoKeepsTheRoutinesOfTheModeBefore)
{
    const auto input = genFilterSine (1000.0, 2000);
    Filter afterNotch (1000.0f, 1.0f);
    // Mode 2 after the notch must still cancel the tone. A one-pole highpass at 1000 Hz would
    // leave about -0.7 at sample 1999, so the two outcomes cannot be confused.
    const auto notched = afterNotch.render (input, { mode (UGGenFilter::notch), mode (2) });
    EXPECT_NEAR (notched[1999], 0.0f, 2e-5f);

    Filter afterLowpass (1000.0f, 1.0f);
    // After a one-pole mode the same message selects the highpass: a constant 1 decays to 0, where
    // the lowpass would have stayed at 1.
    const auto highpassed =
        afterLowpass.render (std::vector<float> (4000, 1.0f), { mode (UGGenFilter::lowpass), mode (2) });
    EXPECT_NEAR (highpassed[3999], 0.0f, 1e-4f);
}

TEST (UGGenFilter, AudioRateCutoffGlidesTowardItsTarget)
{
    UGenHarness harness (2, genFilterRate);
    harness.getEngine().setPitchToFrequency (pitchIsHz);
    harness.add (filterType, genFilterId);
    harness.feed (0, genFilterId, 0);
    harness.feed (1, genFilterId, 1);
    harness.bind (0, genFilterId, 0);
    UGGenFilter& filter = harness.module<UGGenFilter> (genFilterId);
    // One sample of value 2, not two values. The glide starts from 0, so this sample moves it by
    // 0.0085 * 2 = 0.017.
    const std::vector<float> cutoff (1, 2.0f);

    harness.render ({ {}, cutoff }, { 1 });
    EXPECT_NEAR (filter.getGlidedPitch(), 2.0f * 0.0085f, 1e-6f);
    // 0.85 % of the distance per sample while at least 1 away...
    harness.render ({ {}, std::vector<float> (80, 2.0f) }, { 80 });
    // After 81 samples the distance is 2 * 0.9915^81, about 1.002, so the proportional rule still
    // holds. The next sample brings it to about 0.993 and into the fixed-step range, which the two
    // asserts below confirm.
    EXPECT_NEAR (filter.getGlidedPitch(), 2.0 - 2.0 * std::pow (1.0 - 0.0085, 81), 1e-5);
    harness.render ({ {}, std::vector<float> (1, 2.0f) }, { 1 });
    const float within = filter.getGlidedPitch();
    ASSERT_GT (2.0f - within, 0.0085f);
    ASSERT_LT (2.0f - within, 1.0f);
    // ...then a fixed 0.0085 per sample...
    harness.render ({ {}, std::vector<float> (10, 2.0f) }, { 10 });
    EXPECT_NEAR (filter.getGlidedPitch(), within + 10 * 0.0085f, 1e-5f);
    // ...and it lands on the target.
    harness.render ({ {}, std::vector<float> (200, 2.0f) }, { 200 });
    EXPECT_NEAR (filter.getGlidedPitch(), 2.0f, 1e-6f);
}

TEST (UGGenFilter, GoesSilentOnlyAfterItsTailHasDecayed)
{
    // The signal drops to 0 at sample 512. At 1000 Hz the output must be exactly 0 from 768 on,
    // 256 samples later, but not before; -1 marks a tail that must outlast the render.
    const struct
    {
        float cutoff;
        int silentFrom;
    } cases[] = { { 1000.0f, 768 }, { 3.0f, -1 } };
    for (const auto& c : cases)
    {
        UGenHarness harness (0, genFilterRate);
        harness.getEngine().setPitchToFrequency (pitchIsHz);
        harness.add (filterType, genFilterId);
        // The signal has to be the first constant fed, because the message below addresses it by
        // id 200.
        harness.feedConstant (1.0f, genFilterId, 0);
        harness.feedConstant (c.cutoff, genFilterId, 1);
        harness.bind (0, genFilterId, 0);
        // Harness constants get ids from 200: the signal is 200.
        const auto out =
            harness.render ({}, { 4096 }, { makeValueMessage (0.0f).toGlobalModule (200).setSampleOffset (512) })[0];
        if (c.silentFrom > 0)
        {
            EXPECT_NE (out[static_cast<std::size_t> (c.silentFrom) - 1], 0.0f);
            for (std::size_t k = static_cast<std::size_t> (c.silentFrom); k < out.size(); ++k)
                ASSERT_EQ (out[k], 0.0f) << k;
        }
        else
        {
            // A slow lowpass rings on without a jump.
            for (std::size_t k = 513; k < out.size(); ++k)
                ASSERT_LT (std::fabs (out[k] - out[k - 1]), 0.01f) << k;
            // At 3 Hz the lowpass has only climbed to about 0.18 by sample 512 and is still near
            // 0.045 at the end, so a tail cut short would show as a jump.
            EXPECT_GT (out[4095], 0.01f);
        }
    }
}

TEST (UGGenFilter, ComesBackAsSoonAsTheSignalDoes)
{
    UGenHarness harness (0, genFilterRate);
    harness.getEngine().setPitchToFrequency (pitchIsHz);
    harness.add (filterType, genFilterId);
    harness.feedConstant (0.0f, genFilterId, 0);
    harness.feedConstant (1000.0f, genFilterId, 1);
    harness.bind (0, genFilterId, 0);
    auto out = harness.render ({}, { 1024 })[0];
    EXPECT_TRUE (harness.module<UGGenFilter> (genFilterId).getOutputPorts().isSilent (0));
    out = harness.render ({}, { 10 }, { makeValueMessage (1.0f).toGlobalModule (200) })[0];
    // The first lowpass sample of a unit step is about 0.061. A filter that woke up later than the
    // signal would give 0 here.
    EXPECT_GT (out[0], 0.05f);
}

namespace
{
// Each control path of each family, rendered over a split of blocks.
std::vector<float> renderPath (int filterMode, bool controlRate, bool looped, const std::vector<int>& blocks)
{
    UGenHarness harness (1, genFilterRate);
    harness.getEngine().setPitchToFrequency (pitchIsHz);
    if (looped)
        openLoop (harness, 20, 21);
    harness.add (filterType, genFilterId);
    if (looped)
    {
        // The signal enters through the loop's module 21 instead of going straight to the filter.
        // The loop must add nothing audible, since its output is compared with the plain one
        // sample by sample.
        harness.feed (0, 21, 0);
        closeLoop (harness, 20, 21, genFilterId, 0);
    }
    else
    {
        harness.feed (0, genFilterId, 0);
    }
    if (controlRate)
    {
        // Both ramps change on every sample, from 200 to 4196 Hz and from 0 to 0.999, so reading a
        // control at the wrong sample alters the output. The blocks passed in should add up to
        // these 1000 samples.
        std::vector<float> cutoff (1000);
        std::vector<float> depth (1000);
        for (std::size_t k = 0; k < cutoff.size(); ++k)
        {
            cutoff[k] = 200.0f + 4.0f * static_cast<float> (k);
            depth[k] = static_cast<float> (k) / 1000.0f;
        }
        ControlSignal::add (harness, 12, cutoff);
        ControlSignal::add (harness, 13, depth);
        harness.connect (12, 0, genFilterId, 1);
        harness.connect (13, 0, genFilterId, 2);
    }
    else
    {
        harness.feedConstant (1500.0f, genFilterId, 1);
        harness.feedConstant (0.7f, genFilterId, 2);
    }
    harness.bind (0, genFilterId, 0);
    std::vector<float> noise (1000);
    unsigned seed = 1;
    for (float& x : noise)
    {
        // The seed restarts at 1 in each call, so every render hears the same noise. The top 24
        // bits divided by 2^23 give 0 up to just under 2, shifted to -1 up to just under 1; the
        // first sample is about -0.527.
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<float> (seed >> 8) / 8388608.0f - 1.0f;
    }
    const auto out = harness.render ({ noise }, blocks, { mode (filterMode) })[0];
    // Confirms that the intended path ran; otherwise the looped comparison could pass by comparing
    // block routines with themselves.
    EXPECT_EQ (harness.module<UGGenFilter> (genFilterId).isInFeedbackLoop(), looped);
    return out;
}
} // namespace

TEST (UGGenFilter, OutputDoesNotDependOnBlockBoundaries)
{
    for (const int filterMode : { UGGenFilter::lowpass, UGGenFilter::highpass, UGGenFilter::notch })
        for (const bool controlRate : { false, true })
        {
            SCOPED_TRACE (::testing::Message() << "mode " << filterMode << ", control rate " << controlRate);
            expectSameOverSplits (unevenSplits(), [&] (const std::vector<int>& blocks)
                                  { return renderPath (filterMode, controlRate, false, blocks); });
        }
}

TEST (UGGenFilter, TickInAFeedbackLoopMatchesTheBlockRoutines)
{
    for (const int filterMode : { UGGenFilter::lowpass, UGGenFilter::highpass, UGGenFilter::notch })
        for (const bool controlRate : { false, true })
        {
            // Both renders use the same split, so a difference can come only from the loop and not
            // from the block boundaries.
            const auto plain = renderPath (filterMode, controlRate, false, { 300, 700 });
            const auto looped = renderPath (filterMode, controlRate, true, { 300, 700 });
            for (std::size_t k = 0; k < plain.size(); ++k)
                ASSERT_NEAR (looped[k], plain[k], 1e-6f) << filterMode << " " << controlRate << " " << k;
        }
}
