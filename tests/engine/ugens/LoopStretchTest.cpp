#include "LoopLines.h"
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
#include <ostream>

using namespace ugenrig;
using namespace looplines;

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

std::vector<float> delayTimes (float baseMs, float swingMs)
{
    std::vector<float> times;
    for (std::size_t i = 0; i < loopFrames; ++i)
        times.push_back (baseMs + swingMs * std::sin (0.0037f * static_cast<float> (i)));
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

// Host blocks of every kind of length, so that slices start anywhere.
std::vector<int> loopBlocks()
{
    std::vector<int> blocks;
    for (int total = 0; total < static_cast<int> (loopFrames); total += blocks.back())
        blocks.push_back (blocks.size() % 3 == 0 ? 1 + static_cast<int> (blocks.size()) % 37 : 512);
    return blocks;
}

void expectSameBits (const std::vector<float>& stretched, const std::vector<float>& perSample)
{
    ASSERT_EQ (stretched.size(), perSample.size());
    for (std::size_t n = 0; n < stretched.size(); ++n)
        ASSERT_EQ (std::memcmp (&stretched[n], &perSample[n], sizeof (float)), 0)
            << "sample " << n << ": " << stretched[n] << " against " << perSample[n];
}

// The last module before the line feeds it, the line feeds the loop's
// gain; renders the line's output.
std::vector<float> closeLoopAndRender (Rig& rig, int lastBeforeLine, float loopGain, int* samplesReadAhead)
{
    rig.connect (lastBeforeLine, lineId, 0);
    rig.connect (timeId, lineId, 1);
    rig.connect (lineId, gainId, 0);
    rig.post (makeValueMessage (loopGain).toOutputModule (gainId));
    rig.probe (lineId);
    const std::vector<float> out = rig.render (loopBlocks());
    if (samplesReadAhead != nullptr)
        *samplesReadAhead = rig.as<CountingLine> (lineId).samplesReadAhead;
    return out;
}

// signal + 0.9 × line → high-pass filter → line, probed at the line: the
// echo's loop in small.
std::vector<float> renderLoop (const LoopCase& c, int lineType, int* samplesReadAhead = nullptr)
{
    Rig rig (48000.0f);
    registerLines (rig);
    rig.add (UG2Add::typeId, adder);
    rig.add (UGDLFilter::typeId, filter);
    rig.add (lineType, lineId);
    rig.add (UG2Multiply::typeId, gainId);
    rig.configure (lineId, DelayConfiguration::maximumDelay, maximumMs);
    if (c.saturates)
        rig.configure (lineId, DelayConfiguration::saturateWrites, 1);
    rig.addSource (signalId, Flags::varying, signal());
    rig.addSource (timeId, c.timeFlags, delayTimes (c.baseMs, c.swingMs));
    rig.connect (signalId, adder, 0);
    rig.connect (gainId, adder, 1);
    rig.connect (adder, filter, 0);
    rig.post (makeFilterModeMessage (1).toOutputModule (filter));
    return closeLoopAndRender (rig, filter, c.loopGain, samplesReadAhead);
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
    expectSameBits (stretched, perSample);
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

// Filters in series inside the loop run side by side, sample by sample,
// while the loop runs in stretches. Each filter is tuned apart from the
// others (mode, cutoff, resonance), so that a run which mixed up their
// state or coefficients could not give the bits of the per-sample loop.
struct SeriesFilter
{
    int mode;
    Flags cutoffFlags = Flags::constant;
};

struct SeriesCase
{
    const char* name;
    std::vector<SeriesFilter> filters; // in series
    Flags timeFlags;
    float baseMs;
    float swingMs;
    float cutoffStep = 0.0f; // in pitch units, on every cutoff, a third of the way in
};

void PrintTo (const SeriesCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr int firstSeriesFilter = 20;
constexpr int firstCutoffSource = 30;
constexpr int firstResonanceSource = 40;

std::vector<float> cutoffCurve (const SeriesCase& c, int filterIndex)
{
    const float base = -0.4f + 0.35f * static_cast<float> (filterIndex);
    std::vector<float> pitches (loopFrames, base);
    std::fill (pitches.begin() + loopFrames / 3, pitches.end(), base + c.cutoffStep);
    return pitches;
}

// signal + 0.9 × line → filters in series → line, probed at the line.
std::vector<float> renderSeries (const SeriesCase& c, int lineType, int* samplesReadAhead = nullptr)
{
    Rig rig (48000.0f);
    registerLines (rig);
    rig.add (UG2Add::typeId, adder);
    rig.add (lineType, lineId);
    rig.add (UG2Multiply::typeId, gainId);
    rig.configure (lineId, DelayConfiguration::maximumDelay, maximumMs);
    rig.addSource (signalId, Flags::varying, signal());
    rig.addSource (timeId, c.timeFlags, delayTimes (c.baseMs, c.swingMs));
    rig.connect (signalId, adder, 0);
    rig.connect (gainId, adder, 1);
    int previous = adder;
    for (std::size_t k = 0; k < c.filters.size(); ++k)
    {
        const int index = static_cast<int> (k);
        const int id = firstSeriesFilter + index;
        rig.add (UGDLFilter::typeId, id);
        rig.addSource (firstCutoffSource + index, c.filters[k].cutoffFlags, cutoffCurve (c, index));
        rig.addSource (firstResonanceSource + index, Flags::constant, { 0.15f + 0.3f * static_cast<float> (k) });
        rig.connect (previous, id, 0);
        rig.connect (firstCutoffSource + index, id, 1);
        rig.connect (firstResonanceSource + index, id, 2);
        rig.post (makeFilterModeMessage (c.filters[k].mode).toOutputModule (id));
        previous = id;
    }
    return closeLoopAndRender (rig, previous, 0.9f, samplesReadAhead);
}

class FiltersInSeries : public ::testing::TestWithParam<SeriesCase>
{
};

TEST_P (FiltersInSeries, GiveTheBitsOfTheLoopRunSampleBySample)
{
    const SeriesCase& c = GetParam();
    int samplesReadAhead = 0;
    const std::vector<float> stretched = renderSeries (c, countingLineType, &samplesReadAhead);
    expectSameBits (stretched, renderSeries (c, perSampleLineType));
    if (c.baseMs > 0.0f)
    {
        EXPECT_GT (samplesReadAhead, static_cast<int> (stretched.size()) / 2);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Filters, FiltersInSeries,
    ::testing::Values (
        SeriesCase { "HighThenLowLongDelay", { { 1 }, { 0 } }, Flags::constant, 9.5f, 0.0f },
        SeriesCase { "LowThenHighAFewSamples", { { 0 }, { 1 } }, Flags::constant, 0.2f, 0.0f },
        SeriesCase { "BandPairModulatedDelay", { { 2 }, { 2 } }, Flags::audioRate, 1.0f, 0.99f },
        SeriesCase { "HighThenLowZeroDelay", { { 1 }, { 0 } }, Flags::constant, 0.0f, 0.0f },
        // The filters glide one sample at a time after the step, then settle.
        SeriesCase { "CutoffsStep", { { 1 }, { 0 } }, Flags::constant, 9.5f, 0.0f, 0.05f },
        // The second filter follows its cutoff sample by sample throughout.
        SeriesCase {
            "SecondCutoffAtAudioRate", { { 1 }, { 0, Flags::audioRate } }, Flags::constant, 9.5f, 0.0f, 0.05f },
        // Two side by side, the third on its own.
        SeriesCase { "ThreeInSeries", { { 1 }, { 2 }, { 0 } }, Flags::audioRate, 5.0f, 3.0f }),
    [] (const ::testing::TestParamInfo<SeriesCase>& info) { return std::string (info.param.name); });
} // namespace
