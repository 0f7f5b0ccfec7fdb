/*
 * Checks the pitch conversion against the exact exponential, then the aligned memory helpers and
 * the scan for non-finite samples. The memory tests vary length and position, and put marker
 * values just past the end, so that a helper which misses a tail or runs beyond its count is
 * caught.
 */
#include "engine/FastMemory.h"
#include "engine/PitchToFrequency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

TEST (PitchToFrequency, FollowsSixtyFourSemitonesPerUnit)
{
    // The step is a sixteenth, exact in binary, so the loop ends on 1.5 itself. Frequencies span
    // about 1.3 Hz to 84 kHz, which is why the tolerance is on the ratio.
    for (float p = -1.5f; p <= 1.5f; p += 0.0625f)
    {
        // 5.3333335 octaves are 64 semitones, and -0.41666666 octave is five semitones below 440
        // Hz, hence 329.63 Hz at pitch 0.
        const double exact = 440.0 * std::pow (2.0, p * 5.3333335 - 0.41666666);
        EXPECT_NEAR (pitchToFrequency (p) / exact, 1.0, 2e-4) << "p = " << p;
    }
    EXPECT_NEAR (pitchToFrequency (0.0f), 329.63f, 0.05f);
}

TEST (PitchToFrequency, ExtremeAndBrokenPitchesStayFinite)
{
    for (const float pitch : { 1.0e9f, -1.0e9f, INFINITY, -INFINITY, NAN })
    {
        const float frequency = pitchToFrequency (pitch);
        EXPECT_TRUE (std::isfinite (frequency)) << pitch;
        EXPECT_GE (frequency, 0.0f) << pitch;
    }
    // NaN has to end up as practically 0 Hz, not as some audible frequency.
    EXPECT_LT (pitchToFrequency (NAN), 1.0e-30f);
}

TEST (FastMemory, AlignedCopyAndFillCoverEveryLength)
{
    for (const std::size_t count : { 0u, 1u, 3u, 15u, 16u, 17u, 63u, 64u, 65u, 200u, 256u })
    {
        // The extra float holds a marker behind the filled range.
        auto* block = static_cast<float*> (allocateAligned (sizeof (float) * (count + 1)));
        ASSERT_NE (block, nullptr);
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (block) % 16, 0u);
        block[count] = -1.0f;
        fillFloats (block, 2.5f, count);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ (block[i], 2.5f);
        EXPECT_EQ (block[count], -1.0f) << "nothing past the end is written";

        // Three bytes more than whole floats, so the copy always has an odd tail to finish.
        std::vector<unsigned char> source (count * 4 + 3);
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<unsigned char> (i * 7);
        std::vector<unsigned char> destination (source.size() + 1, 0xAB);
        copyBytesFast (destination.data(), source.data(), source.size());
        EXPECT_TRUE (std::equal (source.begin(), source.end(), destination.begin()));
        EXPECT_EQ (destination.back(), 0xAB);
        freeAligned (block);
    }
    freeAligned (nullptr);
}

TEST (FastMemory, AnyNonFiniteFindsInfinityAndNanWherever)
{
    struct Case
    {
        float value;
        bool nonFinite;
    };
    // The largest finite float, negative zero and the smallest denormal sit at the edges of the
    // finite range and must not be reported.
    const Case cases[] = { { INFINITY, true },       { -INFINITY, true }, { NAN, true },      { -NAN, true },
                           { 3.4028235e38f, false }, { -0.0f, false },    { 1.0e-45f, false } };
    for (const Case& c : cases)
        for (const std::size_t length : { std::size_t (1), std::size_t (7), std::size_t (13), std::size_t (256) })
            for (const std::size_t at : { std::size_t (0), length / 2, length - 1 })
            {
                std::vector<float> samples (length, 0.25f);
                samples[at] = c.value;
                const float* const buffer = samples.data();
                EXPECT_EQ (anyNonFinite (&buffer, 1, length), c.nonFinite)
                    << c.value << " at " << at << " of " << length;
            }
    // With a count of zero the null buffer must not be read.
    const float* const none = nullptr;
    EXPECT_FALSE (anyNonFinite (&none, 1, 0));
}

TEST (FastMemory, AnyNonFiniteLooksInEveryBufferUpToTheCount)
{
    for (const std::size_t length : { std::size_t (5), std::size_t (32), std::size_t (37) })
        for (std::size_t buffer = 0; buffer < 3; ++buffer)
            for (const std::size_t at : { std::size_t (0), length - 1 })
            {
                // One slot more than is scanned, to take the NaN further down.
                std::vector<std::vector<float>> samples (3, std::vector<float> (length + 1, -0.5f));
                const float* buffers[] = { samples[0].data(), samples[1].data(), samples[2].data() };
                samples[buffer][at] = INFINITY;
                EXPECT_TRUE (anyNonFinite (buffers, 3, length))
                    << "buffer " << buffer << ", " << at << " of " << length;
                // The index serves as the buffer count, so the broken buffer is the first one left
                // out; at 0 no buffer is scanned.
                EXPECT_EQ (anyNonFinite (buffers, buffer, length), false) << "only the buffers before it";
                samples[buffer][at] = -0.5f;
                samples[buffer][length] = NAN;
                EXPECT_FALSE (anyNonFinite (buffers, 3, length)) << "nothing past the count";
            }
}
