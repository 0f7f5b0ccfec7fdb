/*
 * Scales a rectangle until one side meets the box, then places it by splitting the alignment into
 * a column and a row. Both axes use the same placement helper.
 */
#include "framework/ui/layout/RectangleFitting.h"

namespace
{
float alignedStart (float boxStart, float boxLength, float length, unsigned position)
{
    switch (position)
    {
        case 0: return boxStart;
        case 1: return boxStart + (boxLength - length) / 2.0f;
        default: return boxStart + boxLength - length;
    }
}
} // namespace

juce::Rectangle<float> fitRectangleKeepingAspect (juce::Rectangle<float> content, juce::Rectangle<float> box,
                                                  unsigned alignment)
{
    const float aspect = content.getWidth() / content.getHeight();
    float width, height;

    // The side that needs the stronger reduction decides. Content of 200 by 100 in a box of 100 by
    // 100 compares 2 with 1, so it takes the full width and becomes 100 by 50; with alignment 4 it
    // then starts 25 below the box's top.
    if (content.getWidth() / box.getWidth() > content.getHeight() / box.getHeight())
    {
        width = box.getWidth();
        height = box.getWidth() / aspect;
    }
    else
    {
        width = aspect * box.getHeight();
        height = box.getHeight();
    }

    if (alignment > 8)
        return { 0.0f, 0.0f, width, height };

    // Alignment 5 gives column 2 and row 1: right, middle.
    return { alignedStart (box.getX(), box.getWidth(), width, alignment % 3),
             alignedStart (box.getY(), box.getHeight(), height, alignment / 3), width, height };
}
