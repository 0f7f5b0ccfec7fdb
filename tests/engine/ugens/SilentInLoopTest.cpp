#include "UGenPatch.h"

#include "tests/engine/TestModules.h"
#include "engine/ugens/routing/UGLinearCrossfade.h"
#include "engine/ugens/routing/UGPan.h"
#include "engine/ugens/routing/UGSelectIn.h"

#include <gtest/gtest.h>

using namespace ugentest;
using Rate = Player::Rate;

namespace
{
constexpr int gainId = 2;
constexpr int unitId = 3;
constexpr int signalId = 4;

struct LoopCase
{
    const char* name;
    int typeId;
    std::vector<int> signalInputs;
    int loopInput;
};

std::ostream& operator<< (std::ostream& stream, const LoopCase& c)
{
    return stream << c.name;
}

class SilentOutputInALoop : public ::testing::TestWithParam<LoopCase>
{
};
} // namespace

// The gain comes first in the order and reads the unit through the feedback
// path, so it sees the unit's buffer sample by sample. Once the unit's
// signal falls silent, that buffer must read as zeros, not as the sound it
// held before.
TEST_P (SilentOutputInALoop, ReadsAsZeros)
{
    const LoopCase& c = GetParam();
    UGenPatch patch;
    patch.engine.registerModuleType (testmodules::gainType, [] { return std::make_unique<testmodules::Gain>(); });
    patch.add (testmodules::gainType, gainId);
    patch.add (c.typeId, unitId);
    Player& signal = patch.addPlayer (signalId, testSignal (256));
    for (const int input : c.signalInputs)
        patch.connect (signalId, 0, unitId, input);
    patch.connect (unitId, 0, gainId, 0);
    patch.connect (gainId, 0, unitId, c.loopInput);
    patch.bindOutput (0, gainId);

    const auto sounding = patch.renderChannel0 (256);
    ASSERT_TRUE (patch.module<Module> (unitId).isInFeedbackLoop());
    ASSERT_NE (sounding, std::vector<float> (256, 0.0f));
    signal.rate = Rate::silent;
    // The loop delays by one sample: the first one is the unit's last sound.
    const auto silent = patch.renderChannel0 (256);
    EXPECT_EQ (std::vector<float> (silent.begin() + 1, silent.end()), std::vector<float> (255, 0.0f));
}

INSTANTIATE_TEST_SUITE_P (Units, SilentOutputInALoop,
                          ::testing::Values (LoopCase { "Crossfade", UGLinearCrossfade::typeId, { 0, 1 }, 2 },
                                             LoopCase { "Pan", UGPan::typeId, { 0 }, 1 },
                                             LoopCase { "SelectIn", UGSelectIn::typeId, { 0, 1 }, 2 }),
                          [] (const ::testing::TestParamInfo<LoopCase>& info)
                          { return std::string (info.param.name); });
