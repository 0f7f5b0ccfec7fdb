#include "product/TapeNoise.h"

#include "engine/AudioEngine.h"
#include "engine/EngineConstants.h"
#include "engine/InMemorySample.h"
#include "engine/ugens/control/UGStatic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// A ramp sample whose value is its frame index, so that reads show positions.
class TapeNoiseModule : public ::testing::Test
{
protected:
    TapeNoiseModule()
    {
        std::vector<float> frames (87092);
        for (size_t i = 0; i < frames.size(); ++i)
            frames[i] = static_cast<float> (i);
        const float* channels[] = { frames.data() };
        sample = std::make_unique<InMemorySample> ("tapenoise", nullptr, 48000.0f, 1, 87092, channels);
        noise.setSample (sample.get(), &sample->getBaseLevel());
    }

    std::unique_ptr<InMemorySample> sample;
    TapeNoise noise;
};

TEST_F (TapeNoiseModule, SlowsTheSampleByTheSameFactorAtAnyRate)
{
    noise.setSampleRate (48000.0f);
    EXPECT_NEAR (noise.getIncrement(), 0.68821f, 1.0e-5f);
    noise.setSampleRate (96000.0f);
    EXPECT_NEAR (noise.getIncrement(), 0.68821f / 2.0f, 1.0e-5f);
}

TEST_F (TapeNoiseModule, ResetReturnsToTheStart)
{
    noise.setPosition (1234.5f);
    noise.reset();
    EXPECT_EQ (noise.getPosition(), 0.0f);
}

TEST (TapeNoiseWithoutSample, IsSilentAndDoesNotMove)
{
    TapeNoise noise;
    noise.setSample (nullptr, nullptr);
    EXPECT_EQ (noise.getIncrement(), 0.0f);
}
}

namespace
{
// A tape-noise player at 48 kHz alone in the output chain, on a test wave of
// the given length at 44.1 kHz, placed just before the loop's end; with a
// level, a static value (0 until a message says otherwise) feeds its input.
struct TapePlaybackRig
{
    static constexpr int chain = engine::outputChainIndex;
    static constexpr int id = 1;
    static constexpr int levelId = 2;

    TapePlaybackRig (int frames, bool withLevel)
        : wave ((size_t) frames)
    {
        for (size_t i = 0; i < wave.size(); ++i)
            wave[i] = std::sin (0.37f * static_cast<float> (i)) + 0.001f * static_cast<float> (i);
        const float* channels[] = { wave.data() };
        sample = std::make_unique<InMemorySample> ("tapenoise", nullptr, 44100.0f, 1, frames, channels);
        reader.setBuffer (frames, wave.data());

        engine.registerModuleType (kTapeNoiseTypeId, [] { return std::unique_ptr<Module> (createTapeNoise()); });
        engine.setSampleRate (48000.0f);
        engine.setNumOutputs (1);
        if (withLevel)
            engine.addModule (UGStatic::typeId, chain, levelId);
        engine.addModule (kTapeNoiseTypeId, chain, id);
        if (withLevel)
            engine.connect (chain, levelId, 0, chain, id, 0);
        noise = &dynamic_cast<TapeNoise&> (*engine.getModule (chain, id));
        noise->setSample (sample.get(), &sample->getBaseLevel());
        end = std::min (TapeNoise::loopLength, static_cast<float> (frames));
        noise->setPosition (end - 150.25f);
        engine.bindOutput (0, id, 0);
        engine.enableOutput (0, true);
        engine.enableProcessing();
    }

    std::vector<float> wave;
    std::unique_ptr<InMemorySample> sample;
    CubicReader reader;
    AudioEngine engine;
    TapeNoise* noise = nullptr;
    float end = 0.0f;
};
} // namespace

// Played through an engine in uneven slices from just before the loop's end,
// the output must be the sample read one position at a time, stepping and
// wrapping as the module does: across the wrap, over the loop's first frame
// (whose read reaches back to the sample's end) and, for a recording shorter
// than the loop, up to the sample's last frames.
TEST (TapePlayback, ReadsEveryPositionAsOneAtATimeAcrossTheLoop)
{
    for (const int frames : { 87092, 5000 })
    {
        TapePlaybackRig rig (frames, false);
        float now = rig.noise->getPosition();
        const float increment = rig.noise->getIncrement();
        int rendered = 0;
        for (const int slice : { 3, 64, 1, 7, 256, 100, 33 })
        {
            std::vector<float> block ((size_t) slice);
            float* outputs[] = { block.data() };
            rig.engine.process (nullptr, outputs, slice, {}, false);
            for (int i = 0; i < slice; ++i, ++rendered)
            {
                ASSERT_EQ (block[(size_t) i], rig.reader.readFloatPosition (now)) << frames << " at " << rendered;
                now += increment;
                if (now >= rig.end)
                    now -= rig.end;
            }
        }
        EXPECT_EQ (rig.noise->getPosition(), now) << frames;
    }
}

// While the level it is played at is silent the player outputs silence and
// only moves on: where the level comes back, in the middle of a slice or at
// its start, the hiss is the sample read where one position at a time from
// the start would have got to, across the loop's wrap.
TEST (TapePlayback, WhileItsLevelIsSilentItOnlyMovesOn)
{
    for (const int levelReturnsAt : { 0, 300, 427, 512 })
    {
        TapePlaybackRig rig (87092, true);
        float now = rig.noise->getPosition();
        const float increment = rig.noise->getIncrement();
        int rendered = 0;
        for (const int slice : { 3, 64, 1, 7, 256, 100, 33, 200 })
        {
            std::vector<float> block ((size_t) slice, -1.0f);
            float* outputs[] = { block.data() };
            std::vector<EngineMessage> messages;
            if (levelReturnsAt >= rendered && levelReturnsAt < rendered + slice)
                messages.push_back (makeValueMessage (1.0f)
                                        .toOutputModule (TapePlaybackRig::levelId)
                                        .setSampleOffset (levelReturnsAt - rendered));
            rig.engine.process (nullptr, outputs, slice, messages, false);
            for (int i = 0; i < slice; ++i, ++rendered)
            {
                const float expected = rendered < levelReturnsAt ? 0.0f : rig.reader.readFloatPosition (now);
                ASSERT_EQ (block[(size_t) i], expected) << levelReturnsAt << ": at " << rendered;
                now += increment;
                if (now >= rig.end)
                    now -= rig.end;
            }
        }
        EXPECT_EQ (rig.noise->getPosition(), now) << levelReturnsAt;
    }
}

// A silent player moves on a whole slice at once while the slice surely
// stays clear of the loop's end: a slice whose last steps reach the end,
// just miss it or land on it must still wrap where one position at a time
// would.
TEST (TapePlayback, WhileSilentWrapsWhereOneAtATimeWouldNearASlicesEnd)
{
    constexpr int slice = 32;
    for (const float stepsToEnd : { slice - 0.5f, static_cast<float> (slice), slice + 0.5f, slice + 4.5f })
    {
        TapePlaybackRig rig (87092, true);
        const float increment = rig.noise->getIncrement();
        float now = rig.end - stepsToEnd * increment;
        rig.noise->setPosition (now);
        std::vector<float> block ((size_t) slice);
        float* outputs[] = { block.data() };
        for (int pass = 0; pass < 2; ++pass)
        {
            rig.engine.process (nullptr, outputs, slice, {}, false);
            for (int i = 0; i < slice; ++i)
            {
                now += increment;
                if (now >= rig.end)
                    now -= rig.end;
            }
        }
        EXPECT_EQ (rig.noise->getPosition(), now) << stepsToEnd;
    }
}
