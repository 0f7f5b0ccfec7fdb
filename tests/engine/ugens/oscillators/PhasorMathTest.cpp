#include "engine/ugens/oscillators/PhasorMath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// A run of phases at a fixed increment must be the phase advanced one
// sample at a time, to the bit: through every wrap, from a phase a hair
// below 1, at the smallest and the largest increments, whatever the lengths
// of the runs it is rendered in.
TEST (PhasorRenderConstant, GivesTheBitsOfAdvancingOneSampleAtATime)
{
    const float increments[] = { 0.0f, 1.0e-7f, 2.5e-5f, 1.0f / 3.0f, 0.0257187f, 0.4999999f, 0.5f };
    const float starts[] = { 0.0f, 0.5f, 0.99999994f, 0.9999f };
    const std::vector<int> runs = { 2000, 1, 3, 7, 250, 5, 1000, 4, 730 };
    for (const float increment : increments)
        for (const float start : starts)
        {
            std::vector<float> expected;
            float phase = start;
            for (int i = 0; i < 2 * 2000; ++i)
            {
                expected.push_back (phase);
                phase = phasor::advance (phase, increment);
            }
            std::vector<float> rendered (expected.size());
            float* cursor = rendered.data();
            float renderedPhase = start;
            for (const int run : runs)
                cursor = phasor::renderConstant (cursor, renderedPhase, increment, run);
            ASSERT_EQ (cursor, rendered.data() + rendered.size());
            EXPECT_EQ (renderedPhase, phase) << increment << " from " << start;
            for (std::size_t i = 0; i < rendered.size(); ++i)
                ASSERT_EQ (std::memcmp (&rendered[i], &expected[i], sizeof (float)), 0)
                    << "sample " << i << " at " << increment << " from " << start;
        }
}
