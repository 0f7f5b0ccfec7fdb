/*
 * Renders stateless units once in a single block and once in uneven blocks, and expects identical
 * output. Each run builds a new rig with one source per input, so nothing carries over between the
 * two renders.
 */
#include "UGenRig.h"

#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/arithmetic/UG2Divide.h"
#include "engine/ugens/arithmetic/UG2Multiply.h"
#include "engine/ugens/arithmetic/UG2Subtract.h"
#include "engine/ugens/arithmetic/UG4Add.h"
#include "engine/ugens/arithmetic/UGBounds.h"
#include "engine/ugens/arithmetic/UGCompare.h"
#include "engine/ugens/routing/UGCopy.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ugenrig;

namespace
{
struct SplitCase
{
    int typeId;
    int inputs;
};

// A row gives the unit and how many inputs to feed; adding a row adds a test through ValuesIn.
const SplitCase splitCases[] = {
    { UGCopy::typeId, 1 },      { UG2Multiply::typeId, 2 }, { UG2Add::typeId, 2 },   { UG4Add::typeId, 4 },
    { UG2Subtract::typeId, 2 }, { UG2Divide::typeId, 2 },   { UGBounds::typeId, 1 }, { UGCompare::typeId, 2 },
};

// Each input carries its own varying signal, the first flagged audio rate.
std::vector<float> renderStateless (const SplitCase& c, const std::vector<int>& blocks)
{
    // Sources take ids 2 to 5 at most, so 10 stays clear of them.
    constexpr int unitId = 10;
    Rig rig;
    rig.add (c.typeId, unitId);
    for (int k = 0; k < c.inputs; ++k)
    {
        std::vector<float> signal;
        // k changes both frequency and offset, so mixed-up inputs would alter the result.
        for (int i = 0; i < 512; ++i)
            signal.push_back (1.5f * std::sin (0.01f * static_cast<float> ((k + 1) * i))
                              + 0.1f * static_cast<float> (k));
        rig.addSource (2 + k, k == 0 ? Flags::audioRate : Flags::varying, signal);
        rig.connect (2 + k, unitId, k);
    }
    rig.probe (unitId);
    rig.post (makeCompareModeMessage (2).toOutputModule (unitId));
    return rig.render (blocks);
}

class StatelessUnits : public ::testing::TestWithParam<SplitCase>
{
};
} // namespace

// These units keep nothing from one sample to the next, so only a routine
// chosen per slice could make the split show.
TEST_P (StatelessUnits, RenderTheSameInAnyBlockSplit)
{
    // The vectors are compared exactly, without a tolerance.
    EXPECT_EQ (renderStateless (GetParam(), oneBlock()), renderStateless (GetParam(), unevenBlocks()));
}

INSTANTIATE_TEST_SUITE_P (EveryUnit, StatelessUnits, ::testing::ValuesIn (splitCases));
