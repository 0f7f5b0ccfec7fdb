/*
 * Runs each case through two rigs: one whose unit starts with the old flags, value and mode and is
 * switched after two slices, and one whose unit has the new ones from the start. renderSwitching
 * serves for both, so the two rigs go through the same steps and their last two slices cover the
 * same stretch of the stream. The test then compares those slices, flags first and samples after.
 * A case that differs shows that the unit held on to something it decided before the switch.
 */
#include "tests/engine/ugens/UGenRig.h"

#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/arithmetic/UG2Divide.h"
#include "engine/ugens/arithmetic/UG2Multiply.h"
#include "engine/ugens/arithmetic/UG2Subtract.h"
#include "engine/ugens/arithmetic/UGCompare.h"
#include "engine/ugens/routing/UGLinearCrossfade.h"
#include "engine/ugens/routing/UGSelectIn.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A unit keeps what its prepare decided for as long as its inputs bring the
// same flags. When the flags or its value change mid-stream it must give
// what a fresh unit gives that starts out with the new ones: the same
// samples and the same output flags, slice by slice.
namespace keptdecision
{
using ugenrig::Flags;
using ugenrig::Rig;
using ugenrig::SignalSource;

constexpr int decidingUnitId = 10;
// The position in this array is the unit's input index: source 3 feeds input 1.
constexpr std::array<int, 3> decidingSourceIds { 2, 3, 4 };
constexpr int decidingFrames = 32;

// How an input is fed; nullopt leaves it unconnected.
using Feed = std::optional<Flags>;
using Feeds = std::array<Feed, 3>;

// One switch, from the `before` fields to the `after` fields. An input fed after the switch must
// also be fed before it, because renderSwitching looks up the source it added at the start. The
// reverse is allowed and disconnects the input.
struct DecisionCase
{
    const char* name;
    int typeId;
    Feeds before;
    float valueBefore;
    Feeds after;
    float valueAfter;
    // The compare mode, where one is set.
    int modeBefore = -1;
    // Set both modes or neither: with only modeBefore set, the switch would post -1 as the new
    // mode.
    int modeAfter = -1;
};

std::ostream& operator<< (std::ostream& os, const DecisionCase& c)
{
    return os << c.name;
}

// Gives each input its own step and offset, so that swapped inputs show. Input 0 runs from -0.5 to
// 0.75 and input 1 from -0.25 to 1. All values are multiples of 0.125, which a float holds
// exactly. The length of 4 * 32 = 128 samples covers the two slices before the switch and the two
// after it.
std::vector<float> decidingSignal (int input)
{
    std::vector<float> samples;
    for (int i = 0; i < 4 * decidingFrames; ++i)
        samples.push_back (0.125f * static_cast<float> ((i * (input + 3)) % 11) - 0.5f
                           + 0.25f * static_cast<float> (input));
    return samples;
}

// Samples and the unit's output flags of each slice.
struct Slices
{
    std::vector<float> samples;
    std::vector<Flags> flags;
};

// Reads the flags after every single slice, since the unit shows only those of its latest one;
// entry k of the flags belongs to samples 32 * k to 32 * k + 31.
void renderSlices (Rig& rig, int count, Slices& into)
{
    for (int slice = 0; slice < count; ++slice)
    {
        const std::vector<float> out = rig.render (decidingFrames);
        into.samples.insert (into.samples.end(), out.begin(), out.end());
        into.flags.push_back (ugenrig::flagsOf (rig.module (decidingUnitId)));
    }
}

// Two slices with the first flags and value, then two with the second (an
// input fed first and not then is disconnected); returns the last two.
Slices renderSwitching (const DecisionCase& c, const Feeds& first, float firstValue, int firstMode)
{
    Rig rig;
    rig.add (c.typeId, decidingUnitId);
    for (std::size_t input = 0; input < first.size(); ++input)
    {
        if (! first[input].has_value())
            continue;
        const int inputIndex = static_cast<int> (input);
        rig.addSource (decidingSourceIds[input], *first[input], decidingSignal (inputIndex));
        rig.connect (decidingSourceIds[input], decidingUnitId, inputIndex);
    }
    rig.probe (decidingUnitId);
    rig.post (makeValueMessage (firstValue).toOutputModule (decidingUnitId));
    if (firstMode >= 0)
        rig.post (makeCompareModeMessage (firstMode).toOutputModule (decidingUnitId));
    // These slices are rendered only to make the unit decide and keep its decision; their contents
    // are not returned.
    Slices before;
    renderSlices (rig, 2, before);

    // The fresh run passes here too, with `first` equal to c.after. It sets its sources again to
    // the same flags and signal, so that they are treated alike in both runs, and finds nothing to
    // disconnect.
    for (std::size_t input = 0; input < c.after.size(); ++input)
    {
        const int inputIndex = static_cast<int> (input);
        if (c.after[input].has_value())
            rig.as<SignalSource> (decidingSourceIds[input]).set (*c.after[input], decidingSignal (inputIndex));
        else if (first[input].has_value())
            rig.post (makeConnectMessage (engine::unconnectedChain, 0, 0, inputIndex).toOutputModule (decidingUnitId));
    }
    // Posted only on a change, so the fresh unit gets no second message that could make it decide
    // anew.
    if (c.valueAfter != firstValue)
        rig.post (makeValueMessage (c.valueAfter).toOutputModule (decidingUnitId));
    if (c.modeAfter != firstMode)
        rig.post (makeCompareModeMessage (c.modeAfter).toOutputModule (decidingUnitId));
    Slices after;
    renderSlices (rig, 2, after);
    return after;
}

constexpr Feed S = Flags::silent;
constexpr Feed C = Flags::constant;
constexpr Feed V = Flags::varying;
constexpr Feed R = Flags::audioRate;
constexpr Feed U = std::nullopt;

// Some rows change the flags, others only the value or the mode. In MultiplyCopyToValue the inputs
// stay V, U, U while the value goes from 1 to 3, so the value message alone has to undo what was
// kept.
const DecisionCase decisionCases[] = {
    { "MultiplyConstantPairToScaled", UG2Multiply::typeId, { C, C, U }, 1.0f, { V, C, U }, 1.0f },
    { "MultiplyPairToSilent", UG2Multiply::typeId, { V, V, U }, 1.0f, { S, V, U }, 1.0f },
    { "MultiplySilentToAudioRate", UG2Multiply::typeId, { S, V, U }, 1.0f, { C, R, U }, 1.0f },
    { "MultiplyCopyToValue", UG2Multiply::typeId, { V, U, U }, 1.0f, { V, U, U }, 3.0f },
    { "MultiplyValueToSilent", UG2Multiply::typeId, { R, U, U }, 2.0f, { R, U, U }, 0.0f },
    { "MultiplySilentValueToConstant", UG2Multiply::typeId, { C, U, U }, 0.0f, { C, U, U }, 2.0f },
    { "MultiplySilentFactorDisconnected", UG2Multiply::typeId, { V, S, U }, 2.0f, { V, U, U }, 2.0f },
    { "AddSilentToCopy", UG2Add::typeId, { S, S, U }, 0.0f, { S, V, U }, 0.0f },
    { "AddConstantToAudioRate", UG2Add::typeId, { C, C, U }, 0.0f, { C, R, U }, 0.0f },
    { "AddCopyToPair", UG2Add::typeId, { V, S, U }, 0.0f, { V, V, U }, 0.0f },
    { "AddSilentValueToConstant", UG2Add::typeId, { S, U, U }, 0.0f, { S, U, U }, 2.0f },
    { "AddValueToSilent", UG2Add::typeId, { S, U, U }, 1.5f, { S, U, U }, 0.0f },
    { "AddSilentInputDisconnected", UG2Add::typeId, { S, S, U }, 2.0f, { S, U, U }, 2.0f },
    { "SubtractCopyToMinusValue", UG2Subtract::typeId, { V, U, U }, 0.0f, { V, U, U }, 2.0f },
    { "SubtractSilentValueToConstant", UG2Subtract::typeId, { U, S, U }, 0.0f, { U, S, U }, 1.0f },
    { "SubtractSilentToPair", UG2Subtract::typeId, { S, S, U }, 0.0f, { S, V, U }, 0.0f },
    { "DivideByNegligibleToByValue", UG2Divide::typeId, { V, U, U }, 0.0f, { V, U, U }, 2.0f },
    { "DivideConstantPairToSilent", UG2Divide::typeId, { C, C, U }, 1.0f, { C, S, U }, 1.0f },
    { "DivideValueOverSilentToAudioRate", UG2Divide::typeId, { U, S, U }, 3.0f, { U, R, U }, 3.0f },
    { "CompareConstantToVarying", UGCompare::typeId, { C, C, U }, 0.0f, { C, V, U }, 0.0f, 2, 2 },
    { "CompareModeChange", UGCompare::typeId, { V, V, U }, 0.0f, { V, V, U }, 0.0f, 2, 4 },
    { "CompareWithValueModeChange", UGCompare::typeId, { C, U, U }, 0.5f, { C, U, U }, 0.5f, 0, 1 },
    { "SelectSilentToSounding", UGSelectIn::typeId, { S, S, V }, 0.0f, { S, V, V }, 0.0f },
    { "SelectToConstant", UGSelectIn::typeId, { C, C, V }, 0.0f, { C, C, C }, 0.0f },
    { "CrossfadeSilentToSounding", UGLinearCrossfade::typeId, { S, S, C }, 0.5f, { S, V, C }, 0.5f },
    { "CrossfadeToAudioRate", UGLinearCrossfade::typeId, { V, V, C }, 0.5f, { V, V, R }, 0.5f },
    { "CrossfadeMovingToConstantPosition", UGLinearCrossfade::typeId, { V, S, V }, 0.5f, { V, S, C }, 0.5f },
};

class KeptDecision : public ::testing::TestWithParam<DecisionCase>
{
};

TEST_P (KeptDecision, ChangeMidStreamRendersAsAFreshUnit)
{
    const DecisionCase& c = GetParam();
    const Slices switched = renderSwitching (c, c.before, c.valueBefore, c.modeBefore);
    // Starting with the `after` settings makes the later switch change nothing, which is what
    // turns this run into the reference.
    const Slices fresh = renderSwitching (c, c.after, c.valueAfter, c.modeAfter);
    // An assertion that stops the test, because the loop below indexes both lists by the same
    // slice.
    ASSERT_EQ (switched.flags.size(), fresh.flags.size());
    // Flags are checked apart from the samples, since a block of equal samples could be flagged
    // either constant or varying.
    for (std::size_t slice = 0; slice < fresh.flags.size(); ++slice)
        EXPECT_EQ (switched.flags[slice], fresh.flags[slice])
            << "slice " << slice << ": " << ugenrig::nameOf (switched.flags[slice]) << " against "
            << ugenrig::nameOf (fresh.flags[slice]);
    EXPECT_EQ (switched.samples, fresh.samples);
}

INSTANTIATE_TEST_SUITE_P (Units, KeptDecision, ::testing::ValuesIn (decisionCases),
                          [] (const ::testing::TestParamInfo<DecisionCase>& info)
                          { return std::string (info.param.name); });
} // namespace keptdecision
