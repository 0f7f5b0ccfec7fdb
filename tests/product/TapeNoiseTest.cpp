#include "product/TapeNoise.h"

#include "engine/InMemorySample.h"

#include <gtest/gtest.h>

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
