#include "UGenRig.h"

#include "engine/ugens/delay/DelayRing.h"
#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/arithmetic/UG2Multiply.h"
#include "engine/ugens/filters/UGDLFilter.h"
#include "engine/ugens/delay/UGDelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace ugenrig;

// A feedback loop through a delay line runs several samples at a time while
// the line reads far enough behind, and one sample at a time otherwise. Both
// must give the same bits as the loop run one sample at a time throughout.
namespace
{
constexpr int signalId = 2;
constexpr int timeId = 3;
constexpr int adder = 10;
constexpr int filter = 11;
constexpr int lineId = 12;
constexpr int gainId = 13;
constexpr int maximumMs = 20;
constexpr std::size_t loopFrames = 3000;

constexpr int perSampleLineType = 52101;
constexpr int countingLineType = 52102;

// The line as the loop saw it before it could be run in stretches.
class PerSampleLine : public UGDelay
{
public:
    int getReadAhead (int) noexcept override { return 0; }
};

class CountingLine : public UGDelay
{
public:
    void readAhead (int numSamples) noexcept override
    {
        samplesReadAhead += numSamples;
        UGDelay::readAhead (numSamples);
    }

    int samplesReadAhead = 0;
};

struct LoopCase
{
    const char* name;
    Flags timeFlags;
    float baseMs;
    float swingMs; // a sine of this depth over the base
    bool readsAhead;
    float loopGain = 0.9f;
    bool saturates = false;
};

std::vector<float> delayTimes (const LoopCase& c)
{
    std::vector<float> times;
    for (std::size_t i = 0; i < loopFrames; ++i)
        times.push_back (c.baseMs + c.swingMs * std::sin (0.0037f * static_cast<float> (i)));
    return times;
}

std::vector<float> signal()
{
    std::vector<float> samples;
    for (std::size_t i = 0; i < loopFrames; ++i)
        samples.push_back (std::sin (0.05f * static_cast<float> (i))
                           + 0.25f * std::sin (0.31f * static_cast<float> (i)));
    return samples;
}

// signal + 0.9 × line → high-pass filter → line, probed at the line: the
// echo's loop in small.
std::vector<float> renderLoop (const LoopCase& c, int lineType, int* samplesReadAhead = nullptr)
{
    Rig rig (48000.0f);
    rig.engine.registerModuleType (perSampleLineType, [] { return std::make_unique<PerSampleLine>(); });
    rig.engine.registerModuleType (countingLineType, [] { return std::make_unique<CountingLine>(); });
    rig.add (UG2Add::typeId, adder);
    rig.add (UGDLFilter::typeId, filter);
    rig.add (lineType, lineId);
    rig.add (UG2Multiply::typeId, gainId);
    rig.configure (lineId, DelayConfiguration::maximumDelay, maximumMs);
    if (c.saturates)
        rig.configure (lineId, DelayConfiguration::saturateWrites, 1);
    rig.addSource (signalId, Flags::varying, signal());
    rig.addSource (timeId, c.timeFlags, delayTimes (c));
    rig.connect (signalId, adder, 0);
    rig.connect (gainId, adder, 1);
    rig.connect (adder, filter, 0);
    rig.connect (filter, lineId, 0);
    rig.connect (timeId, lineId, 1);
    rig.connect (lineId, gainId, 0);
    rig.post (makeValueMessage (c.loopGain).toOutputModule (gainId));
    rig.post (makeFilterModeMessage (1).toOutputModule (filter));
    rig.probe (lineId);
    // Host blocks of every kind of length, so that slices start anywhere.
    std::vector<int> blocks;
    for (int total = 0; total < static_cast<int> (loopFrames); total += blocks.back())
        blocks.push_back (blocks.size() % 3 == 0 ? 1 + static_cast<int> (blocks.size()) % 37 : 512);
    const std::vector<float> out = rig.render (blocks);
    if (samplesReadAhead != nullptr)
        *samplesReadAhead = rig.as<CountingLine> (lineId).samplesReadAhead;
    return out;
}

class LoopInStretches : public ::testing::TestWithParam<LoopCase>
{
};

TEST_P (LoopInStretches, GivesTheBitsOfTheLoopRunSampleBySample)
{
    const LoopCase& c = GetParam();
    int samplesReadAhead = 0;
    const std::vector<float> stretched = renderLoop (c, countingLineType, &samplesReadAhead);
    const std::vector<float> perSample = renderLoop (c, perSampleLineType);
    ASSERT_EQ (stretched.size(), perSample.size());
    for (std::size_t n = 0; n < stretched.size(); ++n)
        ASSERT_EQ (std::memcmp (&stretched[n], &perSample[n], sizeof (float)), 0)
            << "sample " << n << ": " << stretched[n] << " against " << perSample[n];
    if (c.saturates)
    {
        float loudest = 0.0f;
        for (const float sample : stretched)
            loudest = std::max (loudest, std::abs (sample));
        EXPECT_GT (loudest, unitmath::saturationKnee);
    }
    if (c.readsAhead)
        EXPECT_GT (samplesReadAhead, static_cast<int> (stretched.size()) / 2);
    else
        EXPECT_EQ (samplesReadAhead, 0);
}

INSTANTIATE_TEST_SUITE_P (
    Delays, LoopInStretches,
    ::testing::Values (LoopCase { "LongerThanASlice", Flags::constant, 9.5f, 0.0f, true },
                       LoopCase { "AFewSamples", Flags::constant, 0.2f, 0.0f, true },
                       LoopCase { "JustShortOfTheRing", Flags::constant, 19.9f, 0.0f, true },
                       LoopCase { "ModulatedAcrossShortAndLong", Flags::audioRate, 1.0f, 0.99f, true },
                       LoopCase { "ModulatedLong", Flags::audioRate, 10.0f, 6.0f, true },
                       // At its steepest the delay grows faster than time: the line reads backwards.
                       LoopCase { "SweptFasterThanTime", Flags::audioRate, 10.0f, 9.0f, true },
                       // Above unity gain the line writes samples past the saturation's knee.
                       LoopCase { "SaturatingAboveUnityGain", Flags::constant, 1.3f, 0.0f, true, 1.6f, true },
                       LoopCase { "Zero", Flags::constant, 0.0f, 0.0f, false },
                       LoopCase { "ShorterThanTheReadersReach", Flags::constant, 0.06f, 0.0f, false },
                       LoopCase { "AWholeRing", Flags::constant, 20.0f, 0.0f, false }),
    [] (const ::testing::TestParamInfo<LoopCase>& info) { return std::string (info.param.name); });
} // namespace
