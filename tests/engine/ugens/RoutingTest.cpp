/*
 * Checks units that pass, clamp, compare or report signals, by the samples they render and by the
 * flags they put on their outputs. A typical test builds a rig, adds the unit and its sources,
 * connects and probes them, posts the settings as messages and then renders; the flags are read
 * afterwards and describe the last slice. The tests of the host input also send messages to the
 * global chain between blocks. The last two tests put units on a feedback loop, where one sample's
 * output enters the next, so small offsets and stale buffers would be heard.
 */
#include "UGenRig.h"

#include "engine/VoiceManager_Unmanaged.h"
#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/arithmetic/UG2Multiply.h"
#include "engine/ugens/arithmetic/UG4Add.h"
#include "engine/ugens/arithmetic/UGBounds.h"
#include "engine/ugens/routing/UGBuffer.h"
#include "engine/ugens/control/UGChainState.h"
#include "engine/ugens/arithmetic/UGCompare.h"
#include "engine/ugens/routing/UGCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ugenrig;

namespace
{
constexpr int routingUnitId = 10;
constexpr int bufferId = 20;
// Equality with a NaN is false, so it is used as an input only; the expected outputs are ordinary
// numbers.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// A host input through a UGBuffer, read by a UGCopy that the host output
// probes; returns the buffer after one block.
Module& renderHostInput (Rig& rig, const std::vector<float>& input, bool detection)
{
    rig.feedHostInput (bufferId, input);
    rig.add (UGCopy::typeId, routingUnitId);
    rig.connectHostInput (bufferId, routingUnitId, 0);
    rig.probe (routingUnitId);
    EngineMessage detect = makeSilenceDetectMessage (detection).toGlobalModule (bufferId);
    // A call with zero frames hands over the message without using up any input, so detection is
    // set before the first sample is rendered.
    rig.engine.process (nullptr, nullptr, 0, &detect, 1, false);
    rig.render (static_cast<int> (input.size()));
    // The module belongs to the rig's engine, so the reference is good only as long as the rig
    // lives.
    return *rig.engine.getModule (engine::globalChainIndex, bufferId);
}
} // namespace

TEST (UGBuffer, DetectionFlagsOnlyExactZerosSilent)
{
    struct Case
    {
        float sample;
        bool detection;
        Flags flags;
    };
    // Negative zero equals zero and counts as silent, while 1e-30 is tiny but still sound. A NaN
    // is not equal to zero, so it must not be flagged silent either. The last row shows that zeros
    // stay varying when detection is off.
    const Case cases[] = {
        { 0.0f, true, Flags::silent },        { -0.0f, true, Flags::silent },  { 1e-30f, true, Flags::varying },
        { notANumber, true, Flags::varying }, { 0.0f, false, Flags::varying },
    };
    for (const Case& c : cases)
    {
        Rig rig;
        std::vector<float> input (256, 0.0f);
        // The odd sample lies late in a block of zeros, so a check that looked only at the start
        // would miss it.
        input[200] = c.sample;
        EXPECT_EQ (flagsOf (renderHostInput (rig, input, c.detection)), c.flags)
            << "sample " << c.sample << " detection " << c.detection;
    }
}

// Without detection the host input sits out its chain's slices once they
// have settled; switched on by a message, detection looks at every slice
// again: zeros are flagged silent, and sound after them is heard.
TEST (UGBuffer, DetectionSwitchedOnLaterLooksAtEverySlice)
{
    Rig rig;
    // Three stretches: samples 0 to 63 at 0.5, 64 to 95 at zero and 96 to 127 at 0.25. Each resize
    // fills only the samples it adds.
    std::vector<float> input (64, 0.5f);
    input.resize (96, 0.0f);
    input.resize (128, 0.25f);
    rig.feedHostInput (bufferId, input);
    rig.add (UGCopy::typeId, routingUnitId);
    rig.connectHostInput (bufferId, routingUnitId, 0);
    rig.probe (routingUnitId);
    // Four blocks of 16 use up the first stretch exactly and give the chain time to settle before
    // detection is switched on.
    EXPECT_EQ (rig.render ({ 16, 16, 16, 16 }), std::vector<float> (64, 0.5f));
    const Module& buffer = *rig.engine.getModule (engine::globalChainIndex, bufferId);
    EXPECT_EQ (flagsOf (buffer), Flags::varying);

    EngineMessage detect = makeSilenceDetectMessage (true).toGlobalModule (bufferId);
    // No frames are rendered here, so the next block starts at sample 64, the first of the zeros.
    rig.engine.process (nullptr, nullptr, 0, &detect, 1, false);
    EXPECT_EQ (rig.render ({ 16, 16 }), std::vector<float> (32, 0.0f));
    EXPECT_EQ (flagsOf (buffer), Flags::silent);
    // The buffer was flagged silent in the block before, and the return of sound at sample 96 must
    // still be noticed.
    EXPECT_EQ (rig.render ({ 16, 16 }), std::vector<float> (32, 0.25f));
}

TEST (UGBuffer, PassesTheHostInputUnchanged)
{
    Rig rig;
    std::vector<float> input;
    for (int i = 0; i < 300; ++i)
        input.push_back (std::sin (0.1f * static_cast<float> (i)));
    rig.feedHostInput (bufferId, input);
    rig.add (UGCopy::typeId, routingUnitId);
    rig.connectHostInput (bufferId, routingUnitId, 0);
    rig.probe (routingUnitId);
    // 1 + 31 + 256 + 12 = 300, the whole input. The comparison is exact, so a sample lost,
    // repeated or altered at a block's edge fails.
    EXPECT_EQ (rig.render ({ 1, 31, 256, 12 }), input);
}

TEST (UGBounds, ClampsToItsLimits)
{
    struct Case
    {
        float minimum;
        float maximum;
        float in;
        float out;
    };
    // The results fit one order of tests: an input not above the minimum gives the minimum, and
    // only then is the maximum looked at. A NaN is not above anything, so it gives -1. With the
    // limits 2 and 1, 1.5 is not above 2 and gives 2, while 3 is above both and gives 1.
    const Case cases[] = {
        { -1.0f, 1.0f, 5.0f, 1.0f },
        { -1.0f, 1.0f, -5.0f, -1.0f },
        { -1.0f, 1.0f, notANumber, -1.0f },
        { -1.0f, 1.0f, 0.25f, 0.25f },
        { 0.0f, 17999.0f, 250.0f, 250.0f },
        { 0.0f, 17999.0f, 20000.0f, 17999.0f },
        { 0.0f, 17999.0f, -3.0f, 0.0f },
        // Crossed limits: above the minimum gives the maximum, else the minimum.
        { 2.0f, 1.0f, 3.0f, 1.0f },
        { 2.0f, 1.0f, 1.5f, 2.0f },
    };
    std::vector<float> signal;
    for (const Case& c : cases)
        signal.push_back (c.in);
    for (const Case& c : cases)
    {
        Rig rig;
        rig.add (UGBounds::typeId, routingUnitId);
        rig.addSource (2, Flags::constant, { c.in });
        rig.connect (2, routingUnitId, 0);
        rig.probe (routingUnitId);
        rig.post (makeMinimumMessage (c.minimum).toOutputModule (routingUnitId));
        rig.post (makeMaximumMessage (c.maximum).toOutputModule (routingUnitId));
        const std::vector<float> out = rig.render (8);
        EXPECT_EQ (flagsOf (rig.module (routingUnitId)), Flags::constant);
        EXPECT_EQ (out[7], c.out) << c.in << " in " << c.minimum << " .. " << c.maximum;
    }
}

TEST (UGBounds, SilentInputStaysSilentOnlyWhenZeroIsInsideTheLimits)
{
    struct Case
    {
        float minimum;
        float maximum;
        Flags flags;
        float out;
    };
    // Silence counts as the value 0 and is clamped like any other. Between 0.5 and 1 it becomes
    // 0.5, so the silent flag must turn into constant, or readers would take the output for zero.
    const Case cases[] = {
        { -1.0f, 1.0f, Flags::silent, 0.0f },
        { 0.5f, 1.0f, Flags::constant, 0.5f },
        { -2.0f, -1.0f, Flags::constant, -1.0f },
    };
    for (const Case& c : cases)
    {
        Rig rig;
        // No source is connected: the open input is the silent one.
        rig.add (UGBounds::typeId, routingUnitId);
        rig.probe (routingUnitId);
        rig.post (makeMinimumMessage (c.minimum).toOutputModule (routingUnitId));
        rig.post (makeMaximumMessage (c.maximum).toOutputModule (routingUnitId));
        const std::vector<float> out = rig.render (8);
        EXPECT_EQ (flagsOf (rig.module (routingUnitId)), c.flags);
        EXPECT_EQ (out, std::vector<float> (8, c.out));
    }
}

TEST (UGBounds, VaryingInputIsClampedSampleBySample)
{
    // No limits are posted, so this also fixes the defaults: the expected samples are clamped to
    // -1 and 1, and the NaN becomes -1.
    Rig rig;
    rig.add (UGBounds::typeId, routingUnitId);
    rig.addSource (2, Flags::audioRate, { -3.0f, -0.5f, 0.0f, 0.75f, 2.0f, notANumber });
    rig.connect (2, routingUnitId, 0);
    rig.probe (routingUnitId);
    const std::vector<float> out = rig.render (6);
    EXPECT_EQ (flagsOf (rig.module (routingUnitId)), Flags::audioRate);
    EXPECT_EQ (out, (std::vector<float> { -1.0f, -0.5f, 0.0f, 0.75f, 1.0f, -1.0f }));
}

namespace
{
struct ComparePair
{
    float a;
    float b;
    // Results for modes -1, 0, 1, 2, 3, 4, 5 and 6.
    float results[8];
};

// In the first pair the numbers differ by about 5e-7. Modes 0 and 1 take them as equal, while
// modes 2 to 5 compare exactly: 2 gives 1 and 5 gives 0. Modes -1 and 6 give the same results as
// mode 0 in every row. With a NaN on either side only mode 1 gives 1.
const ComparePair comparePairs[] = {
    { 0.3f, 0.3000005f, { 1, 1, 0, 1, 0, 1, 0, 1 } }, { 0.2f, 0.5f, { 0, 0, 1, 1, 0, 1, 0, 0 } },
    { 0.5f, 0.2f, { 0, 0, 1, 0, 1, 0, 1, 0 } },       { 0.5f, 0.5f, { 1, 1, 0, 0, 0, 1, 1, 1 } },
    { notANumber, 0.5f, { 0, 0, 1, 0, 0, 0, 0, 0 } }, { 0.5f, notANumber, { 0, 0, 1, 0, 0, 0, 0, 0 } },
};

// The order must match the columns of ComparePair::results, as one index reads both.
constexpr int compareModes[8] = { -1, 0, 1, 2, 3, 4, 5, 6 };

// The parameter is a column from 0 to 7, not the mode itself: column 0 stands for mode -1 and
// column 7 for mode 6.
class UGCompareModes : public ::testing::TestWithParam<int>
{
protected:
    int mode() const { return compareModes[GetParam()]; }
    float expected (const ComparePair& pair) const { return pair.results[GetParam()]; }
};
} // namespace

TEST_P (UGCompareModes, VaryingInputsFollowTheModeTable)
{
    std::vector<float> a;
    std::vector<float> b;
    for (const ComparePair& pair : comparePairs)
    {
        a.push_back (pair.a);
        b.push_back (pair.b);
    }
    Rig rig;
    rig.add (UGCompare::typeId, routingUnitId);
    rig.addSource (2, Flags::varying, a);
    rig.addSource (3, Flags::audioRate, b);
    rig.connect (2, routingUnitId, 0);
    rig.connect (3, routingUnitId, 1);
    rig.probe (routingUnitId);
    rig.post (makeCompareModeMessage (mode()).toOutputModule (routingUnitId));
    const std::vector<float> out = rig.render (static_cast<int> (a.size()));
    // One input varies and the other is at audio rate; the output has to carry the faster of the
    // two flags.
    EXPECT_EQ (flagsOf (rig.module (routingUnitId)), Flags::audioRate);
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ (out[i], expected (comparePairs[i])) << comparePairs[i].a << " vs " << comparePairs[i].b;
}

TEST_P (UGCompareModes, ConstantInputAgainstTheValueGivesAConstantOutput)
{
    // Each pair gets a rig of its own, since here a pair is held for the whole block. Its second
    // number comes in as the unit's value, with input 1 left open.
    for (const ComparePair& pair : comparePairs)
    {
        Rig rig;
        rig.add (UGCompare::typeId, routingUnitId);
        rig.addSource (2, Flags::constant, { pair.a });
        rig.connect (2, routingUnitId, 0);
        rig.probe (routingUnitId);
        rig.post (makeCompareModeMessage (mode()).toOutputModule (routingUnitId));
        rig.post (makeValueMessage (pair.b).toOutputModule (routingUnitId));
        const std::vector<float> out = rig.render (4);
        // The flag is constant even where the result is 0; the unit does not report such a block
        // as silent.
        EXPECT_EQ (flagsOf (rig.module (routingUnitId)), Flags::constant);
        EXPECT_EQ (out, std::vector<float> (4, expected (pair))) << pair.a << " vs " << pair.b;
    }
}

INSTANTIATE_TEST_SUITE_P (EveryMode, UGCompareModes, ::testing::Range (0, 8));

TEST (UGCompare, LessThanTheValueMarksExactlyTheSamplesBelowIt)
{
    std::vector<float> ramp;
    for (int i = 0; i < 100; ++i)
        ramp.push_back (0.01f * static_cast<float> (i));
    Rig rig;
    rig.add (UGCompare::typeId, routingUnitId);
    rig.addSource (2, Flags::varying, ramp);
    rig.connect (2, routingUnitId, 0);
    rig.probe (routingUnitId);
    rig.post (makeCompareModeMessage (2).toOutputModule (routingUnitId));
    rig.post (makeValueMessage (0.5f).toOutputModule (routingUnitId));
    const std::vector<float> out = rig.render (100);
    // The expectation compares the ramp's own floats with 0.5f, so rounding in 0.01f * i cannot
    // make the two sides disagree.
    for (std::size_t i = 0; i < ramp.size(); ++i)
        EXPECT_EQ (out[i], ramp[i] < 0.5f ? 1.0f : 0.0f) << ramp[i];
}

TEST (UGCompare, NewValueTakesEffectAtTheNextSlice)
{
    Rig rig;
    rig.add (UGCompare::typeId, routingUnitId);
    rig.addSource (2, Flags::constant, { 0.4f });
    rig.connect (2, routingUnitId, 0);
    rig.probe (routingUnitId);
    rig.post (makeCompareModeMessage (2).toOutputModule (routingUnitId));
    rig.post (makeValueMessage (0.5f).toOutputModule (routingUnitId));
    // Due at frame 10 of the block. Up to there 0.4 < 0.5 gives 1; from there on 0.4 < 0.3 is
    // false and gives 0. The input's flags stay the same, so the new value alone must change the
    // output.
    rig.post (makeValueMessage (0.3f).toOutputModule (routingUnitId), 10);
    const std::vector<float> out = rig.render (20);
    std::vector<float> expected (20, 0.0f);
    std::fill (expected.begin(), expected.begin() + 10, 1.0f);
    EXPECT_EQ (out, expected);
}

TEST (UGChainState, ReportsItsChainAndVoice)
{
    // Declared before the engine, which is given a pointer to it, so that it is destroyed after
    // the engine.
    VoiceManager_Unmanaged voices (2);
    AudioEngine engine;
    engine.setVoiceManager (&voices);
    engine.addModule (UGChainState::typeId, engine::globalChainIndex, 2);
    engine.addModule (UGChainState::typeId, 1, 3);
    engine.addModule (UG2Add::typeId, engine::outputChainIndex, 4);
    engine.addModule (UG2Add::typeId, engine::outputChainIndex, 5);
    // Module 4 adds output 0 of both chain states, the global one and the one on chain 1. Module 5
    // passes on output 1 of the latter alone, so each gets a host output of its own.
    engine.connect (engine::globalChainIndex, 2, 0, engine::outputChainIndex, 4, 0);
    engine.connect (1, 3, 0, engine::outputChainIndex, 4, 1);
    engine.connect (1, 3, 1, engine::outputChainIndex, 5, 0);
    engine.setNumOutputs (2);
    engine.bindOutput (0, 4, 0);
    engine.bindOutput (1, 5, 0);
    engine.enableOutput (0, true);
    engine.enableOutput (1, true);
    engine.enableProcessing();

    // Filled with 9 so that an output the engine failed to write could not pass as a correct one.
    std::vector<float> sum (8, 9.0f);
    std::vector<float> voice (8, 9.0f);
    float* outputs[] = { sum.data(), voice.data() };
    const EngineMessage on = makeChainActiveMessage (true).toVoiceModule (0);
    engine.process (nullptr, outputs, 8, &on, 1, false);

    // The global chain reports -2 and chain 1 reports 1, which add up to -1. The second output is
    // the voice, 0 for the one just switched on.
    EXPECT_EQ (sum, std::vector<float> (8, -2.0f + 1.0f));
    EXPECT_EQ (voice, std::vector<float> (8, 0.0f));
    Module* state = engine.getModule (1, 3);
    EXPECT_EQ (flagsOf (*state, 0), Flags::constant);
    // Voice 0 is a plain value here, so its output is flagged constant and not silent.
    EXPECT_EQ (flagsOf (*state, 1), Flags::constant);
}

TEST (RoutingInAFeedbackLoop, CopyAndClampAddTheDenormalOffset)
{
    constexpr int adder = 10;
    constexpr int halver = 11;
    constexpr int copy = 12;
    constexpr int bounds = 13;
    Rig rig;
    rig.add (UG2Add::typeId, adder);
    rig.add (UG2Multiply::typeId, halver);
    rig.add (UGCopy::typeId, copy);
    rig.add (UGBounds::typeId, bounds);
    rig.addSource (2, Flags::varying, { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f });
    // The loop runs adder, halver, copy, bounds and back to the adder, which therefore adds the
    // clamped output of the sample before.
    rig.connect (2, adder, 0);
    rig.connect (bounds, adder, 1);
    rig.connect (adder, halver, 0);
    rig.connect (halver, copy, 0);
    rig.connect (copy, bounds, 0);
    rig.probe (bounds);
    rig.post (makeValueMessage (0.5f).toOutputModule (halver));
    // Blocks of 40, 3 and 70 make the loop's state cross block edges that do not line up with the
    // source's period of 8.
    const std::vector<float> out = rig.render ({ 40, 3, 70 });

    float previous = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float x = i % 8 == 0 ? 1.0f : i % 8 == 7 ? 3.0f : 0.0f;
        // Each unit on the loop adds 1e-8 to its result. The order and the brackets repeat the
        // units' steps one by one, because float addition rounds after each step and the check is
        // exact. At 0.5 the offset is lost in rounding; at 0.125 it is large enough to move the
        // result.
        const float sum = x + previous + 1e-8f;
        const float copied = (sum * 0.5f + 1e-8f) + 1e-8f;
        // The source's 3 is what reaches the limit: halved it is at least 1.5 and is cut to 1. The
        // lower limit is left out because the loop never goes negative.
        const float clamped = (copied > 1.0f ? 1.0f : copied) + 1e-8f;
        ASSERT_EQ (out[i], clamped) << "sample " << i;
        previous = clamped;
    }
}

TEST (RoutingInAFeedbackLoop, SilentOutputsWriteExactZerosWhereTheLoopReadsThem)
{
    constexpr int adder = 10;
    constexpr int gain = 11;
    constexpr int unit = 12;
    for (const int typeId : { UGCopy::typeId, UGBounds::typeId, UG4Add::typeId })
    {
        Rig rig;
        rig.add (UG2Add::typeId, adder);
        rig.add (UG2Multiply::typeId, gain);
        rig.add (typeId, unit);
        rig.addSource (2, Flags::varying, { 0.5f, -0.25f, 0.125f });
        rig.connect (2, adder, 0);
        rig.connect (unit, adder, 1);
        rig.connect (adder, gain, 0);
        rig.connect (gain, unit, 0);
        rig.probe (adder);
        rig.post (makeValueMessage (0.5f).toOutputModule (gain));
        rig.render (256);
        // Shows that the buffer held sound before the gain is closed, so the zeros found later
        // must have been written since.
        ASSERT_NE (rig.module (unit).getOutputBuffer (0)[100], 0.0f);

        // The gain falls silent, and with it the unit behind it.
        rig.post (makeValueMessage (0.0f).toOutputModule (gain));
        rig.render (256);
        EXPECT_EQ (flagsOf (rig.module (unit)), Flags::silent);
        // Looks into the buffer itself, because a silent flag alone would not prove that the old
        // samples were overwritten. The adder is on the loop and reads them from there.
        const float* written = rig.module (unit).getOutputBuffer (0);
        EXPECT_EQ (std::vector<float> (written, written + 256), std::vector<float> (256, 0.0f)) << "type " << typeId;
    }
}
