/*
 * Checks a fade that opens on a gate and one that closes after it, mostly over a constant input of
 * 1, so that the output reads directly as the gain. Steady parts are compared exactly and ramps
 * within a tolerance. Renders on one Fade continue from each other, which the reset and repeated
 * gate tests depend on. The last tests place the closing fade in a feedback loop, where it has to
 * give the same samples and feed back silence once closed.
 */
#include "tests/engine/ugens/ControlSignal.h"
#include "tests/engine/ugens/SplitRendering.h"
#include "tests/engine/ugens/UGenHarness.h"

#include "engine/ugens/envelopes/UGFadeIn.h"
#include "engine/ugens/envelopes/UGFadeOut.h"

#include <gtest/gtest.h>

namespace
{
constexpr int fadeInType = 3;
constexpr int fadeOutType = 4;
constexpr int fadeId = 10;

EngineMessage fadeAt (int offset, EngineMessage message)
{
    return message.toOutputModule (fadeId).setSampleOffset (offset);
}

// A fade of `type` over a constant 1 at 48 kHz.
class Fade
{
public:
    explicit Fade (int type)
    {
        harness.add (type, fadeId);
        harness.feedConstant (1.0f, fadeId, 0);
        harness.bind (0, fadeId, 0);
    }

    // Message offsets count from the start of this call, and the fade keeps its state from the
    // call before.
    std::vector<float> render (int n, const std::vector<EngineMessage>& messages = {})
    {
        return harness.render ({}, { n }, messages)[0];
    }

    UGenHarness harness { 0, 48000.0f };
};
} // namespace

TEST (UGFadeIn, IsSilentUntilTheGateThenOpensLinearlyOverItsTime)
{
    // At 48 kHz a millisecond is 48 samples: 15 ms make 720 and 2 ms make 96. A time of zero or
    // less counts as one sample here.
    const struct
    {
        std::vector<EngineMessage> setup;
        int samples;
    } cases[] = {
        { {}, 720 }, // 15 ms by default
        { { fadeAt (0, makeAttackMessage (2.0f)) }, 96 },
        { { fadeAt (0, makeAttackMessage (0.0f)) }, 1 },  // opens at once
        { { fadeAt (0, makeAttackMessage (-3.0f)) }, 1 }, // as 0 ms
    };
    for (const auto& c : cases)
    {
        Fade fade (fadeInType);
        auto out = fade.render (300, c.setup);
        // Without a gate the constant input must not get through, and the port has to be flagged
        // silent as well as hold zeros.
        EXPECT_EQ (out[299], 0.0f);
        EXPECT_TRUE (fade.harness.module<UGFadeIn> (fadeId).getOutputPorts().isSilent (0));

        out = fade.render (2000, { fadeAt (0, makeGateMessage (true)) });
        const float step = 1.0f / static_cast<float> (c.samples);
        // Sample k carries k + 1 steps, so the gate's own sample already has the first one. The
        // two samples around the end of the ramp are left unchecked, because the rounding of the
        // summed steps can shift the landing; from there on the gain must be exactly 1.
        for (int k = 0; k < c.samples - 1; ++k)
            ASSERT_NEAR (out[static_cast<std::size_t> (k)], step * static_cast<float> (k + 1), 1e-4f)
                << c.samples << " " << k;
        for (std::size_t k = static_cast<std::size_t> (c.samples) + 1; k < out.size(); ++k)
            ASSERT_EQ (out[k], 1.0f) << c.samples << " " << k;
    }
}

TEST (UGFadeIn, StaysOpenAfterAGateOffAndAReset)
{
    Fade fade (fadeInType);
    // 1000 samples outlast the default 720, so the fade is fully open before the gate goes off.
    fade.render (1000, { fadeAt (0, makeGateMessage (true)) });
    EXPECT_EQ (fade.render (10, { fadeAt (0, makeGateMessage (false)) })[9], 1.0f);
    fade.harness.getEngine().resetAllModules();
    // A reset keeps the state: an open fade goes on passing its input.
    EXPECT_EQ (fade.render (10)[0], 1.0f);
}

TEST (UGFadeOut, PassesWhileTheGateIsOnAndFadesLinearlyAfterIt)
{
    Fade fade (fadeOutType);
    auto out = fade.render (100);
    // A new fade out is closed until its first gate on.
    EXPECT_EQ (out[99], 0.0f);

    out = fade.render (1000, { fadeAt (0, makeGateMessage (true)), fadeAt (100, makeGateMessage (false)) });
    EXPECT_EQ (out[99], 1.0f);
    // The gate off at 100 takes its first step on that same sample, giving 1 - 1/720. The ramp
    // reaches zero around 819, so 819 and 820 are skipped and exact silence is required from 821.
    for (int k = 0; k < 719; ++k)
        ASSERT_NEAR (out[static_cast<std::size_t> (100 + k)], 1.0f - static_cast<float> (k + 1) / 720.0f, 1e-4f) << k;
    for (std::size_t k = 821; k < out.size(); ++k)
        ASSERT_EQ (out[k], 0.0f) << k;
    EXPECT_TRUE (fade.harness.module<UGFadeOut> (fadeId).getOutputPorts().isSilent (0));
}

TEST (UGFadeOut, AfterACompletedFadeTheNextGateOffClosesAtOnceUntilAReset)
{
    Fade fade (fadeOutType);
    // The fade must run to its end for this test: it starts at 10 and is over by about 730, well
    // within the 1000 samples.
    fade.render (1000, { fadeAt (0, makeGateMessage (true)), fadeAt (10, makeGateMessage (false)) });

    // The gate on opens the fade again, but the gate off now cuts from 1 to 0 in one sample, since
    // the completed fade has not been reset.
    auto out = fade.render (100, { fadeAt (0, makeGateMessage (true)), fadeAt (50, makeGateMessage (false)) });
    EXPECT_EQ (out[49], 1.0f);
    EXPECT_EQ (out[50], 0.0f);

    fade.harness.getEngine().resetAllModules();
    out = fade.render (100, { fadeAt (0, makeGateMessage (true)), fadeAt (50, makeGateMessage (false)) });
    // After the reset the gate off ramps again: its first sample is 1 - 1/720, about 0.9986, in
    // place of 0.
    EXPECT_NEAR (out[50], 1.0f - 1.0f / 720.0f, 1e-6f);
}

TEST (UGFadeOut, OutputDoesNotDependOnBlockBoundaries)
{
    // The release of 7 ms is 336 samples, so the ramp runs from 400 to about 736.
    const std::vector<EngineMessage> messages { fadeAt (0, makeReleaseMessage (7.0f)),
                                                fadeAt (3, makeGateMessage (true)),
                                                fadeAt (400, makeGateMessage (false)) };
    expectSameOverSplits (unevenSplits(),
                          [&] (const std::vector<int>& blocks)
                          {
                              Fade fade (fadeOutType);
                              return fade.harness.render ({}, blocks, messages)[0];
                          });
}

TEST (UGFadeOut, TickInAFeedbackLoopMatchesTheBlockRoutine)
{
    const std::vector<EngineMessage> messages { fadeAt (0, makeReleaseMessage (3.0f)),
                                                fadeAt (3, makeGateMessage (true)),
                                                fadeAt (300, makeGateMessage (false)) };
    std::vector<std::vector<float>> results;
    // Renders the same fade twice, first outside a loop and then inside one. The input goes to the
    // fade directly or to module 21 of the loop, and results[0] is the plain run that the looped
    // one must match exactly.
    for (const bool looped : { false, true })
    {
        UGenHarness harness (0, 48000.0f);
        if (looped)
            openLoop (harness, 20, 21);
        harness.add (fadeOutType, fadeId);
        harness.feedConstant (0.5f, looped ? 21 : fadeId, 0);
        if (looped)
            closeLoop (harness, 20, 21, fadeId, 0);
        harness.bind (0, fadeId, 0);
        results.push_back (harness.render ({}, { 1000 }, messages)[0]);
        // Makes sure the looped run really has the fade inside a loop; otherwise the comparison
        // below would prove nothing.
        EXPECT_EQ (harness.module<UGFadeOut> (fadeId).isInFeedbackLoop(), looped);
    }
    EXPECT_EQ (results[1], results[0]);
    EXPECT_EQ (results[0][200], 0.5f);
    EXPECT_EQ (results[0][999], 0.0f);
}

TEST (UGFadeOut, ClosedFadeOnAFeedbackLoopFeedsBackSilence)
{
    // adder = 0.5 + 0.5 x (the fade's previous sample); the fade reads the adder.
    UGenHarness harness (0, 48000.0f);
    harness.add (testmodules::gainType, 20);
    harness.add (testmodules::adderType, 21);
    harness.add (fadeOutType, fadeId);
    harness.module<testmodules::Gain> (20).gain = 0.5f;
    harness.feedConstant (0.5f, 21, 0);
    harness.connect (20, 0, 21, 1);
    harness.connect (21, 0, fadeId, 0);
    harness.connect (fadeId, 0, 20, 0);
    harness.bind (0, 21, 0);
    const auto out = harness.render ({}, { 1000 },
                                     { fadeAt (0, makeReleaseMessage (1.0f)), fadeAt (0, makeGateMessage (true)),
                                       fadeAt (100, makeGateMessage (false)) })[0];
    ASSERT_TRUE (harness.module<UGFadeOut> (fadeId).isInFeedbackLoop());
    // While the fade is open the adder runs 0.5, 0.75, 0.875 and so on towards 1, and 100 samples
    // are ample to get there.
    EXPECT_NEAR (out[99], 1.0f, 1e-6f);
    // The 1 ms release is over about 48 samples after the gate off at 100. From 200 the adder must
    // give its own 0.5 alone; a leftover sample fed back from the closed fade would lift it.
    for (std::size_t k = 200; k < out.size(); ++k)
        ASSERT_EQ (out[k], 0.5f) << k;
}
