/*
 * Checks by worked numbers how a rectangle is scaled to fit a box and where the spare room goes.
 */
#include "framework/ui/layout/RectangleFitting.h"

#include <gtest/gtest.h>

namespace
{
TEST (FitRectangleKeepingAspect, PlacesTheFittedSizeByAlignment)
{
    const juce::Rectangle<float> content (0, 0, 200, 100);
    const juce::Rectangle<float> box (10, 20, 100, 100);

    // The factor is 100 / 200 = 0.5, giving 100 by 50 and 50 spare rows: y is 20, 20 + 25 or 20 +
    // 50. The last case leaves the box's position out.
    const std::pair<unsigned, juce::Rectangle<float>> cases[] = {
        { 0, { 10, 20, 100, 50 } },
        { 4, { 10, 45, 100, 50 } },
        { 8, { 10, 70, 100, 50 } },
        { 9, { 0, 0, 100, 50 } },
    };

    for (const auto& [alignment, expected] : cases)
        EXPECT_EQ (fitRectangleKeepingAspect (content, box, alignment), expected) << alignment;
}

TEST (FitRectangleKeepingAspect, GrowsATallContentToTheBoxHeight)
{
    const auto fitted = fitRectangleKeepingAspect ({ 5, 5, 10, 20 }, { 0, 0, 100, 100 }, 2);
    EXPECT_EQ (fitted, juce::Rectangle<float> (50, 0, 50, 100));
}
} // namespace
