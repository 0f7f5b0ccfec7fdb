/*
 * Decodes the plugin's tape noise sample afresh for each test and checks its format, its loudness,
 * the join of its loop and the drift of its level. SetUp fills the fields that the test bodies
 * then only read.
 */
#include "tests/support/ResourceFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace testing_resources;

namespace
{
// 87092 - 79998 leaves 7094 frames after the loop.
constexpr int frames = 87092;
constexpr int loopLength = 79998;

class TapeNoiseSample : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::WavAudioFormat wav;
        // The released stream passes to the format; true has it deleted if no reader can be made,
        // otherwise the reader owns it.
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (resourceFile ("plugin", "tapenoise.wav").createInputStream().release(), true));
        // A fatal failure here keeps the test body from running on empty fields.
        ASSERT_NE (reader, nullptr);
        sampleRate = reader->sampleRate;
        channels = static_cast<int> (reader->numChannels);
        bits = static_cast<int> (reader->bitsPerSample);
        length = reader->lengthInSamples;
        juce::AudioBuffer<float> buffer (1, static_cast<int> (length));
        // Reads the left channel only, into a buffer of one channel.
        reader->read (&buffer, 0, static_cast<int> (length), 0, true, false);
        samples.assign (buffer.getReadPointer (0), buffer.getReadPointer (0) + length);
    }

    double sampleRate = 0.0;
    int channels = 0;
    int bits = 0;
    juce::int64 length = 0;
    std::vector<float> samples;
};

TEST_F (TapeNoiseSample, IsMonoSixteenBitAtFortyEightKilohertz)
{
    EXPECT_EQ (sampleRate, 48000.0);
    EXPECT_EQ (channels, 1);
    EXPECT_EQ (bits, 16);
    EXPECT_EQ (length, frames);
}

TEST_F (TapeNoiseSample, UsesTheFullRangeWithoutClipping)
{
    // Fatal, since the tests index up to the constant frame count rather than the vector's size.
    ASSERT_EQ (samples.size(), static_cast<size_t> (frames));
    float peak = 0.0f;
    double energy = 0.0;
    for (const float s : samples)
    {
        peak = std::max (peak, std::abs (s));
        energy += static_cast<double> (s) * s;
    }
    EXPECT_GT (peak, 0.5f);
    EXPECT_LT (peak, 0.99f);
    // Root mean square over the whole file; 0.1 is -20 dB relative to full scale.
    EXPECT_GT (std::sqrt (energy / frames), 0.1);
}

// The player loops the first 79,998 frames and interpolates across the
// wrap with the frames that follow the loop.
TEST_F (TapeNoiseSample, LoopsWithoutAClick)
{
    ASSERT_EQ (samples.size(), static_cast<size_t> (frames));
    // Frame 79998 must equal frame 0, and so on to frame 87091 against 7093. Exact comparison
    // works because equal stored integers decode to equal floats.
    for (int i = loopLength; i < frames; ++i)
        ASSERT_EQ (samples[static_cast<size_t> (i)], samples[static_cast<size_t> (i - loopLength)]) << i;

    std::vector<float> steps;
    for (int i = 1; i < loopLength; ++i)
        steps.push_back (std::abs (samples[static_cast<size_t> (i)] - samples[static_cast<size_t> (i - 1)]));
    std::sort (steps.begin(), steps.end());
    // The 99th percentile: of 79997 sorted steps, index 79197, with 799 entries after it. The jump
    // from the loop's last frame to its first must stay below it.
    const float typicalLargeStep = steps[steps.size() * 99 / 100];
    EXPECT_LT (std::abs (samples[0] - samples[loopLength - 1]), typicalLargeStep);
}

// Slow level movement: the level of successive tenths of a second drifts,
// but stays within a few decibels, as tape hiss does.
TEST_F (TapeNoiseSample, LevelMovesSlowlyWithinAFewDecibels)
{
    ASSERT_EQ (samples.size(), static_cast<size_t> (frames));
    std::vector<double> levels;
    constexpr int window = 4800;
    // Whole windows only: 16 fit in the loop, and its last 3198 frames are left out.
    for (int start = 0; start + window <= loopLength; start += window)
    {
        double energy = 0.0;
        for (int i = start; i < start + window; ++i)
            energy += static_cast<double> (samples[static_cast<size_t> (i)]) * samples[static_cast<size_t> (i)];
        // Mean square in decibels, hence the factor of 10 and no square root.
        levels.push_back (10.0 * std::log10 (energy / window));
    }
    const auto [low, high] = std::minmax_element (levels.begin(), levels.end());
    // The lower bound rejects noise of constant level, the upper one audible swells.
    EXPECT_GT (*high - *low, 0.5);
    EXPECT_LT (*high - *low, 6.0);
}
}
