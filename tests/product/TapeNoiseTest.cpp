#include "product/TapeNoise.h"

#include "engine/AudioEngine.h"
#include "engine/EngineConstants.h"
#include "engine/InMemorySample.h"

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

// Played through an engine in uneven slices from just before the loop's end,
// the output must be the sample read one position at a time, stepping and
// wrapping as the module does: across the wrap, over the loop's first frame
// (whose read reaches back to the sample's end) and, for a recording shorter
// than the loop, up to the sample's last frames.
TEST (TapePlayback, ReadsEveryPositionAsOneAtATimeAcrossTheLoop)
{
    for (const int frames : { 87092, 5000 })
    {
        std::vector<float> wave ((size_t) frames);
        for (size_t i = 0; i < wave.size(); ++i)
            wave[i] = std::sin (0.37f * static_cast<float> (i)) + 0.001f * static_cast<float> (i);
        const float* channels[] = { wave.data() };
        InMemorySample sample ("tapenoise", nullptr, 44100.0f, 1, frames, channels);

        AudioEngine engine;
        engine.registerModuleType (kTapeNoiseTypeId, [] { return std::unique_ptr<Module> (createTapeNoise()); });
        engine.setSampleRate (48000.0f);
        engine.setNumOutputs (1);
        constexpr int chain = engine::outputChainIndex;
        constexpr int id = 1;
        engine.addModule (kTapeNoiseTypeId, chain, id);
        auto& noise = dynamic_cast<TapeNoise&> (*engine.getModule (chain, id));
        noise.setSample (&sample, &sample.getBaseLevel());
        const float end = std::min (TapeNoise::loopLength, static_cast<float> (frames));
        noise.setPosition (end - 150.25f);
        engine.bindOutput (0, id, 0);
        engine.enableOutput (0, true);
        engine.enableProcessing();

        CubicReader reader;
        reader.setBuffer (frames, wave.data());
        float now = noise.getPosition();
        const float increment = noise.getIncrement();
        int rendered = 0;
        for (const int slice : { 3, 64, 1, 7, 256, 100, 33 })
        {
            std::vector<float> block ((size_t) slice);
            float* outputs[] = { block.data() };
            engine.process (nullptr, outputs, slice, {}, false);
            for (int i = 0; i < slice; ++i, ++rendered)
            {
                ASSERT_EQ (block[(size_t) i], reader.readFloatPosition (now)) << frames << " at " << rendered;
                now += increment;
                if (now >= end)
                    now -= end;
            }
        }
        EXPECT_EQ (noise.getPosition(), now) << frames;
    }
}
