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
constexpr int silentGainId = 2;
constexpr int silentUnitId = 3;
constexpr int silentSignalId = 4;

struct SilentLoopCase
{
    const char* name;
    int typeId;
    std::vector<int> signalInputs;
    int loopInput;
};

std::ostream& operator<< (std::ostream& stream, const SilentLoopCase& c)
{
    return stream << c.name;
}

class SilentOutputInALoop : public ::testing::TestWithParam<SilentLoopCase>
{
};
} // namespace

// The gain comes first in the order and reads the unit through the feedback
// path, so it sees the unit's buffer sample by sample. Once the unit's
// signal falls silent, that buffer must read as zeros, not as the sound it
// held before.
TEST_P (SilentOutputInALoop, ReadsAsZeros)
{
    const SilentLoopCase& c = GetParam();
    UGenPatch patch;
    patch.engine.registerModuleType (testmodules::gainType, [] { return std::make_unique<testmodules::Gain>(); });
    patch.add (testmodules::gainType, silentGainId);
    patch.add (c.typeId, silentUnitId);
    Player& signal = patch.addPlayer (silentSignalId, testSignal (256));
    for (const int input : c.signalInputs)
        patch.connect (silentSignalId, 0, silentUnitId, input);
    patch.connect (silentUnitId, 0, silentGainId, 0);
    patch.connect (silentGainId, 0, silentUnitId, c.loopInput);
    patch.bindOutput (0, silentGainId);

    const auto sounding = patch.renderChannel0 (256);
    ASSERT_TRUE (patch.module<Module> (silentUnitId).isInFeedbackLoop());
    ASSERT_NE (sounding, std::vector<float> (256, 0.0f));
    signal.rate = Rate::silent;
    // The loop delays by one sample: the first one is the unit's last sound.
    const auto silent = patch.renderChannel0 (256);
    EXPECT_EQ (std::vector<float> (silent.begin() + 1, silent.end()), std::vector<float> (255, 0.0f));
}

INSTANTIATE_TEST_SUITE_P (Units, SilentOutputInALoop,
                          ::testing::Values (SilentLoopCase { "Crossfade", UGLinearCrossfade::typeId, { 0, 1 }, 2 },
                                             SilentLoopCase { "Pan", UGPan::typeId, { 0 }, 1 },
                                             SilentLoopCase { "SelectIn", UGSelectIn::typeId, { 0, 1 }, 2 }),
                          [] (const ::testing::TestParamInfo<SilentLoopCase>& info)
                          { return std::string (info.param.name); });
