/*
 * Renders a unit generator twice, in one block of 512 samples and in uneven blocks, and requires
 * exactly equal results. A case is plain data: the unit's type, the signal and rate of its inputs,
 * the messages to send and the number of outputs. renderCase turns it into a new patch for each
 * run, so no state passes from one rendering to the other. The level meter has a test of its own,
 * which compares the level it reports instead of samples.
 */
#include "UGenPatch.h"

#include "engine/ugens/filters/UGDLFilter.h"
#include "engine/ugens/meters/UGLevelMeter.h"
#include "engine/ugens/routing/UGLinearCrossfade.h"
#include "engine/ugens/routing/UGMixer.h"
#include "engine/ugens/routing/UGPan.h"
#include "engine/ugens/control/UGSampleAndHold.h"
#include "engine/ugens/routing/UGSelectIn.h"
#include "engine/ugens/control/UGState.h"
#include "engine/ugens/control/UGStatic.h"

#include <gtest/gtest.h>

#include <functional>

// Every unit generator must render the same samples whether its input comes
// in one block or in uneven blocks. Left out on purpose:
// - UGState's glide: a new tempo is taken at the start of a slice, so where
//   the glide begins depends on the blocks (the glide itself is per sample);
// - UGNoise: every instance has its own seed, so two patches never agree; its
//   own test renders uneven blocks against the generator instead.

using namespace ugentest;
using Rate = Player::Rate;

namespace
{
constexpr int unitId = 2;
constexpr int total = 512;

// The sweep stops one step short of `to`, because i ends at 511 while the divisor is 512: from 0
// to 1 the last sample is about 0.998.
std::vector<float> slowSweep (float from, float to)
{
    std::vector<float> sweep (total);
    for (int i = 0; i < total; ++i)
        sweep[static_cast<std::size_t> (i)] = from + (to - from) * static_cast<float> (i) / total;
    return sweep;
}

struct MixedSplitCase
{
    const char* name;
    int typeId;
    // (player id - 10) feeds the unit's input of the same index.
    std::vector<std::pair<std::vector<float>, Rate>> inputs;
    // Sent in this order before the first block; renderCase supplies the unit's id when it sends
    // them.
    std::vector<EngineMessage> messages;
    // One channel is bound for each output, so a unit such as the pan needs 2 here for its second
    // output to be compared.
    int numOutputs = 1;
};

// Lets GoogleTest print a failing case by its name instead of the bytes of the struct.
std::ostream& operator<< (std::ostream& stream, const MixedSplitCase& c)
{
    return stream << c.name;
}

std::array<std::vector<float>, UGenPatch::channels> renderCase (const MixedSplitCase& c, const std::vector<int>& blocks)
{
    UGenPatch patch;
    patch.add (c.typeId, unitId);
    for (std::size_t i = 0; i < c.inputs.size(); ++i)
    {
        // Players start at 10 to stay clear of unitId, which is 2: input 0 is fed by player 10,
        // input 1 by player 11.
        const int id = 10 + static_cast<int> (i);
        patch.addPlayer (id, c.inputs[i].first, c.inputs[i].second);
        patch.connect (id, 0, unitId, static_cast<int> (i));
    }
    for (int output = 0; output < c.numOutputs; ++output)
        patch.bindOutput (output, unitId, output);
    for (const EngineMessage& message : c.messages)
        patch.send (message, unitId);
    return patch.render (blocks);
}
} // namespace

class BlockSplit : public ::testing::TestWithParam<MixedSplitCase>
{
};

TEST_P (BlockSplit, UnevenBlocksRenderTheSameAsOneBlock)
{
    const auto whole = renderCase (GetParam(), { total });
    // 1 + 31 + 256 + 224 = 512, so the cuts fall after 1, 32 and 288 samples, and whatever the
    // unit keeps between samples has to carry over them. The lengths must add up to total, or the
    // two renderings differ in size.
    const auto split = renderCase (GetParam(), { 1, 31, 256, 224 });
    // Compares every channel without a tolerance, so even a rounding difference at a cut fails.
    EXPECT_EQ (whole, split);
    // Two silent renderings would be equal too, so this makes sure that the first output sounded.
    EXPECT_NE (whole[0], std::vector<float> (total, 0.0f));
}

INSTANTIATE_TEST_SUITE_P (
    UnitGenerators, BlockSplit,
    ::testing::Values (
        MixedSplitCase {
            "LowPassConstantControls",
            UGDLFilter::typeId,
            { { testSignal (total), Rate::audio }, { { 0.4f }, Rate::constant }, { { 0.6f }, Rate::constant } },
            {} },
        MixedSplitCase { "HighPassControlRateControls",
                         UGDLFilter::typeId,
                         { { testSignal (total), Rate::audio },
                           { slowSweep (1.0f, -0.5f), Rate::control },
                           { slowSweep (0.0f, 0.9f), Rate::control } },
                         { makeFilterModeMessage (1) } },
        MixedSplitCase { "BandPassAudioRateCutoff",
                         UGDLFilter::typeId,
                         { { testSignal (total), Rate::audio },
                           { slowSweep (-0.5f, 1.2f), Rate::audio },
                           { { 0.5f }, Rate::constant } },
                         { makeFilterModeMessage (2) } },
        MixedSplitCase { "CrossfadeVaryingPosition",
                         UGLinearCrossfade::typeId,
                         { { testSignal (total), Rate::audio },
                           { { 0.3f }, Rate::constant },
                           { slowSweep (-0.7f, 0.7f), Rate::audio } },
                         {} },
        MixedSplitCase { "CrossfadeConstantPosition",
                         UGLinearCrossfade::typeId,
                         { { testSignal (total), Rate::audio },
                           { slowSweep (1.0f, -1.0f), Rate::audio },
                           { { 0.1f }, Rate::constant } },
                         {} },
        MixedSplitCase { "Mixer",
                         UGMixer::typeId,
                         { { testSignal (total), Rate::audio },
                           { {}, Rate::silent },
                           { { 0.3f }, Rate::constant },
                           { slowSweep (0.0f, 1.0f), Rate::control } },
                         {} },
        MixedSplitCase { "PanConstantPosition",
                         UGPan::typeId,
                         { { testSignal (total), Rate::audio }, { { 0.2f }, Rate::constant } },
                         {},
                         2 },
        MixedSplitCase { "PanVaryingPosition",
                         UGPan::typeId,
                         { { testSignal (total), Rate::audio }, { slowSweep (-0.5f, 0.5f), Rate::audio } },
                         {},
                         2 },
        MixedSplitCase { "Static", UGStatic::typeId, {}, { makeValueMessage (0.7f) } },
        MixedSplitCase { "SampleAndHold",
                         UGSampleAndHold::typeId,
                         { { testSignal (total), Rate::audio }, { testSignal (total), Rate::audio } },
                         { makeValueMessage (0.2f) } },
        MixedSplitCase { "SelectInVaryingSelector",
                         UGSelectIn::typeId,
                         { { testSignal (total), Rate::audio },
                           { slowSweep (0.0f, -1.0f), Rate::audio },
                           { slowSweep (-2.0f, 3.0f), Rate::control } },
                         {} },
        MixedSplitCase { "State", UGState::typeId, {}, { makeSmoothingTimeMessage (0.01f) }, 2 }),
    [] (const ::testing::TestParamInfo<MixedSplitCase>& info) { return std::string (info.param.name); });

TEST (BlockSplitMeter, LevelIsTheSameAcrossSplits)
{
    float levels[2];
    const std::vector<int> splits[] = { { total }, { 1, 31, 256, 224 } };
    for (int i = 0; i < 2; ++i)
    {
        // A new patch for each split, so that neither run starts from a level left by the other.
        UGenPatch patch;
        patch.add (UGLevelMeter::typeId, unitId);
        patch.addPlayer (10, testSignal (total));
        patch.connect (10, 0, unitId, 0);
        // The returned samples are dropped: rendering is what feeds the meter, so the level can
        // only be read afterwards.
        patch.render (splits[i]);
        // The cast holds because unitId is the level meter added above. The level is copied out
        // here, as the patch and its engine are gone at the end of this pass.
        levels[i] = static_cast<LevelMeterData*> (patch.engine.getMeterData (ugentest::outChain, unitId))->readLevel();
    }
    EXPECT_EQ (levels[0], levels[1]);
    // Rules out two levels that agree only because neither run measured the signal.
    EXPECT_GT (levels[0], 0.5f);
}
