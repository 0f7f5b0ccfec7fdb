/*
 * Feeds phases to the LFO and checks the wave it makes from them, since the module turns an
 * incoming phase into a shape and keeps no phase of its own here. Sine and triangle depend on the
 * current phase alone, while the smoothed saw and square also carry their last output from sample
 * to sample. That memory is what the later tests are about: it must not depend on block
 * boundaries, and it must stay right when the shape changes or the wave goes unused for a while.
 * Shapes are chosen by messages, which may land inside a block.
 */
#include "tests/engine/ugens/SplitRendering.h"
#include "tests/engine/ugens/UGenHarness.h"

#include "engine/ugens/control/UGStatic.h"
#include "engine/ugens/oscillators/UGLFO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int lfoType = 27;
constexpr int lfoId = 10;

EngineMessage shape (int value)
{
    return makeShapeMessage (value).toOutputModule (lfoId);
}

// An LFO reading host input 0 as its phase.
std::vector<float> renderPhases (const std::vector<float>& phases, const std::vector<EngineMessage>& messages)
{
    // All phases go through in a single block, one output sample for one phase, so out[k] belongs
    // to phases[k].
    UGenHarness harness (1, 48000.0f);
    harness.add (lfoType, lfoId);
    harness.feed (0, lfoId, 0);
    harness.bind (0, lfoId, 0);
    return harness.render ({ phases }, { static_cast<int> (phases.size()) }, messages)[0];
}
} // namespace

TEST (UGLFO, ShapesAtTheirKeyPhases)
{
    const std::vector<float> phases { 0.0f, 0.25f, 0.5f, 0.75f };
    const struct
    {
        const char* name;
        std::vector<EngineMessage> messages;
        std::vector<float> expected;
    } cases[] = {
        { "triangle by default", {}, { -1.0f, 0.0f, 1.0f, 0.0f } },
        { "sine", { shape (UGLFO::sine) }, { 0.0f, 1.0f, 0.0f, -1.0f } },
        { "unknown values keep the shape",
          { shape (UGLFO::sine), shape (2), shape (5), shape (-1) },
          { 0.0f, 1.0f, 0.0f, -1.0f } },
        { "triangle selected again", { shape (UGLFO::sine), shape (UGLFO::triangle) }, { -1.0f, 0.0f, 1.0f, 0.0f } },
    };
    // The triangle runs from -1 at phase 0 up to 1 at 0.5, so it starts at its lowest point where
    // the sine starts at 0.
    for (const auto& c : cases)
    {
        const auto out = renderPhases (phases, c.messages);
        for (std::size_t k = 0; k < phases.size(); ++k)
            EXPECT_NEAR (out[k], c.expected[k], 2e-6f) << c.name << " at phase " << phases[k];
    }
}

TEST (UGLFO, SineFollowsSinWithinTheParabolasError)
{
    std::vector<float> phases (1000);
    for (std::size_t k = 0; k < phases.size(); ++k)
        phases[k] = static_cast<float> (k) / 1000.0f;
    const auto out = renderPhases (phases, { shape (UGLFO::sine) });
    // A parabola through 0, 1 and 0 bulges outside the sine: near phase 0.075 it gives 16 * 0.075
    // * 0.425 = 0.51 against 0.454. The tolerance of 0.06 leaves room for that gap of 0.056.
    for (std::size_t k = 0; k < phases.size(); ++k)
        ASSERT_NEAR (out[k], std::sin (6.2831853 * phases[k]), 0.06) << k;
}

TEST (UGLFO, SmoothedShapesApproachTheirRawWaveAsOnePoleLowpasses)
{
    // The raw saw is 2 * phase - 1 and the raw square is -1 or 1. The keep value is the part of
    // the last output that stays in the next one.
    const struct
    {
        int shape;
        float phase;
        float raw;
        float keep;
    } cases[] = {
        { UGLFO::smoothedSaw, 1.0f, 1.0f, 0.75f },
        { UGLFO::smoothedSaw, 0.25f, -0.5f, 0.75f },
        { UGLFO::smoothedSquare, 0.75f, 1.0f, 0.8f },
        { UGLFO::smoothedSquare, 0.25f, -1.0f, 0.8f },
    };
    for (const auto& c : cases)
    {
        const auto out = renderPhases (std::vector<float> (40, c.phase), { shape (c.shape) });
        // Closed form of a one-pole lowpass started from 0 on a constant input. For the saw at
        // phase 0.25 the raw value is -0.5, so the first samples are -0.125 and -0.21875.
        for (std::size_t k = 0; k < out.size(); ++k)
            ASSERT_NEAR (out[k], c.raw * (1.0f - std::pow (c.keep, static_cast<float> (k + 1))), 1e-6f)
                << c.shape << " " << k;
    }
}

// The flags tell readers that a whole output is silent or constant. A smoothed shape is still
// approaching its raw value after a constant input, so it must not be flagged constant.
TEST (UGLFO, SilentPhaseGivesSilenceAndConstantPhaseAConstantUnlessSmoothed)
{
    const struct
    {
        float phase;
        int shape;
        bool silent;
        bool constant;
    } cases[] = {
        { 0.0f, UGLFO::triangle, true, true }, // the test constant is silent at 0
        { 0.25f, UGLFO::sine, false, true },         { 0.25f, UGLFO::triangle, false, true },
        { 0.25f, UGLFO::smoothedSaw, false, false }, { 0.25f, UGLFO::smoothedSquare, false, false },
    };
    for (const auto& c : cases)
    {
        UGenHarness harness (0, 48000.0f);
        harness.add (lfoType, lfoId);
        // A constant feed marks the input as constant or silent, unlike the sample-by-sample host
        // input of renderPhases().
        harness.feedConstant (c.phase, lfoId, 0);
        harness.bind (0, lfoId, 0);
        const auto out = harness.render ({}, { 100 }, { shape (c.shape) })[0];
        const auto& ports = harness.module<UGLFO> (lfoId).getOutputPorts();
        EXPECT_EQ (ports.isSilent (0), c.silent) << c.phase << " " << c.shape;
        EXPECT_EQ (ports.isConstant (0), c.constant) << c.phase << " " << c.shape;
        if (c.silent)
        {
            EXPECT_EQ (out[99], 0.0f);
        }
    }
}

TEST (UGLFO, SmoothedShapeOnAConstantPhaseDoesNotDependOnBlockBoundaries)
{
    const auto out = expectSameOverSplits (unevenSplits(),
                                           [] (const std::vector<int>& blocks)
                                           {
                                               UGenHarness harness (0, 48000.0f);
                                               harness.add (lfoType, lfoId);
                                               harness.feedConstant (0.8f, lfoId, 0);
                                               harness.bind (0, lfoId, 0);
                                               return harness.render ({}, blocks, { shape (UGLFO::smoothedSaw) })[0];
                                           });
    // The raw saw at phase 0.8 is 0.6, and the first smoothed sample takes a quarter of it.
    EXPECT_NEAR (out[0], 0.15f, 1e-6f);
}

TEST (UGLFO, SilentOutputOnAFeedbackLoopFeedsBackSilence)
{
    // The LFO reads a silent sum; a unity gain earlier in the loop order
    // reads the LFO back through the loop.
    constexpr int breakerId = 20;
    constexpr int readerId = 21;
    constexpr int adderId = 22;
    UGenHarness harness (0, 48000.0f);
    harness.add (testmodules::gainType, breakerId);
    harness.add (testmodules::gainType, readerId);
    harness.add (testmodules::adderType, adderId);
    harness.add (lfoType, lfoId);
    // A gain of 0 keeps the loop's sum silent whatever the LFO puts out, so its phase input stays
    // silent.
    harness.module<testmodules::Gain> (breakerId).gain = 0.0f;
    harness.connect (lfoId, 0, readerId, 0);
    harness.connect (readerId, 0, breakerId, 0);
    harness.connect (breakerId, 0, adderId, 1);
    harness.connect (adderId, 0, lfoId, 0);
    // Listens at the reader rather than at the LFO, because the question is what the loop gets
    // back. A triangle worked out at phase 0 would show up as -1.
    harness.bind (0, readerId, 0);
    const auto out = harness.render ({}, { 600 })[0];
    // Without these two conditions the zeros below would prove nothing about a silent LFO inside a
    // loop.
    ASSERT_TRUE (harness.module<UGLFO> (lfoId).isInFeedbackLoop());
    ASSERT_TRUE (harness.module<UGLFO> (lfoId).getOutputPorts().isSilent (0));
    for (std::size_t k = 0; k < out.size(); ++k)
        ASSERT_EQ (out[k], 0.0f) << k;
}

// Input 1 says whether the wave is used. Silent, an unsmoothed shape
// outputs silence; whether it is used or not, every sample a reader reads
// has the bits of the LFO without the input, and so does a smoothed shape
// chosen after a stretch unused, going on from the last sample the unused
// shape worked out. A used or smoothed LFO is the plain one throughout.
TEST (UGLFO, AnUnusedWaveIsSilentAndGoesOnAsTheWaveWouldHave)
{
    std::vector<float> phases (1000); // as long as every split
    for (std::size_t k = 0; k < phases.size(); ++k)
        phases[k] = std::fmod (0.37f + 0.0123f * static_cast<float> (k), 1.0f);
    // The switch at frame 333 makes the smoothing start from the sample before it, which exposes
    // any wrong value left as its memory.
    const auto messagesFor = [] (int firstShape) {
        return std::vector<EngineMessage> { shape (firstShape), shape (UGLFO::smoothedSaw).setSampleOffset (333) };
    };
    const auto render = [&] (int firstShape, float use, const std::vector<int>& blocks)
    {
        UGenHarness harness (1, 48000.0f);
        harness.add (lfoType, lfoId);
        harness.feed (0, lfoId, 0);
        // A negative use leaves input 1 unconnected, which gives the plain LFO to compare with; 0
        // means unused and 1 means used.
        if (use >= 0.0f)
            harness.feedConstant (use, lfoId, 1);
        harness.bind (0, lfoId, 0);
        return harness.render ({ phases }, blocks, messagesFor (firstShape))[0];
    };
    for (const int firstShape : { UGLFO::sine, UGLFO::triangle, UGLFO::smoothedSquare })
        for (const auto& blocks : unevenSplits())
        {
            const auto plain = render (firstShape, -1.0f, blocks);
            const auto used = render (firstShape, 1.0f, blocks);
            const auto unused = render (firstShape, 0.0f, blocks);
            // A smoothed shape goes on sounding while unused, so the silent stretch applies to
            // sine and triangle alone.
            const bool silencedAtFirst = firstShape != UGLFO::smoothedSquare;
            for (std::size_t k = 0; k < phases.size(); ++k)
            {
                ASSERT_EQ (std::memcmp (&used[k], &plain[k], sizeof (float)), 0) << firstShape << " used, " << k;
                // From frame 333 on the smoothed saw must match the plain run, although the 333
                // samples before it came out as zeros.
                const float expected = silencedAtFirst && k < 333 ? 0.0f : plain[k];
                // Comparing bytes also tells 0 from -0, which an ordinary float comparison treats
                // as equal.
                ASSERT_EQ (std::memcmp (&unused[k], &expected, sizeof (float)), 0)
                    << firstShape << " unused, " << k << ": " << unused[k] << " against " << expected;
            }
        }
}

// A wave unused for a while and then used again: a smoothed shape chosen
// after that goes on from the used wave's last sample, not from the last one
// the unused stretch left behind.
TEST (UGLFO, ASmoothedShapeAfterAUsedStretchGoesOnFromTheUsedWave)
{
    constexpr int useId = 11;
    std::vector<float> phases (1000); // as long as every split
    for (std::size_t k = 0; k < phases.size(); ++k)
        phases[k] = std::fmod (0.61f + 0.0071f * static_cast<float> (k), 1.0f);
    const auto render = [&] (bool withUse, const std::vector<int>& blocks)
    {
        UGenHarness harness (1, 48000.0f);
        harness.add (UGStatic::typeId, useId);
        harness.add (lfoType, lfoId);
        harness.feed (0, lfoId, 0);
        std::vector<EngineMessage> messages { shape (UGLFO::sine) };
        if (withUse)
        {
            harness.connect (useId, 0, lfoId, 1);
            // The static module gives silence until this message, so the wave is unused up to
            // frame 199 and used from 200 on.
            messages.push_back (makeValueMessage (1.0f).toOutputModule (useId).setSampleOffset (200));
        }
        messages.push_back (shape (UGLFO::smoothedSaw).setSampleOffset (333));
        harness.bind (0, lfoId, 0);
        return harness.render ({ phases }, blocks, messages)[0];
    };
    for (const auto& blocks : unevenSplits())
    {
        const auto plain = render (false, blocks);
        const auto usedLater = render (true, blocks);
        for (std::size_t k = 0; k < phases.size(); ++k)
        {
            // The sine needs only its phase, so it matches at once from frame 200. After 333 the
            // match holds only if the smoothing went on from sample 332; the value kept at the end
            // of the unused stretch, at 199, would give other bits.
            const float expected = k < 200 ? 0.0f : plain[k];
            ASSERT_EQ (std::memcmp (&usedLater[k], &expected, sizeof (float)), 0)
                << k << ": " << usedLater[k] << " against " << expected;
        }
    }
}
