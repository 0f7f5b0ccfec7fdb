/*
 * Renders the same material under different block splits and reports where the results part, so
 * state lost at block edges shows up.
 */
#include "SplitRendering.h"

#include <gtest/gtest.h>

#include <cmath>

float pitchIsHz (float pitch)
{
    return pitch;
}

std::vector<float> expectSameOverSplits (const std::vector<std::vector<int>>& splits,
                                         const std::function<std::vector<float> (const std::vector<int>&)>& render,
                                         float tolerance)
{
    // The first split is the reference, so `splits` must not be empty.
    const std::vector<float> first = render (splits.front());
    for (std::size_t split = 1; split < splits.size(); ++split)
    {
        const std::vector<float> other = render (splits[split]);
        EXPECT_EQ (other.size(), first.size()) << "split " << split;
        // A length mismatch is already recorded; stopping at the shorter result avoids reading
        // past its end.
        for (std::size_t k = 0; k < first.size() && k < other.size(); ++k)
        {
            const bool same = tolerance > 0.0f ? std::fabs (other[k] - first[k]) <= tolerance : other[k] == first[k];
            if (! same)
            {
                ADD_FAILURE() << "split " << split << " differs at frame " << k << ": " << other[k] << " against "
                              << first[k];
                // One report per split is enough, as later frames usually differ too.
                break;
            }
        }
    }
    return first;
}
