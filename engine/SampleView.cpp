/*
 * Maps display columns to sample frames through firstFrame and framesPerColumn, and reduces the
 * frames under each column to a pair of values. setSample resets this window and drops the
 * cursors. beginZoom stores an anchor that later zoom calls measure from, so dx and dy are totals
 * since beginZoom, not steps. Cursors are kept as frames, so they stay on their audio while the
 * window moves.
 */
#include "engine/SampleView.h"

#include "engine/InMemorySample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

SampleView::SampleView (int numColumns)
    : columns (std::max (1, numColumns))
{
}

SampleView::~SampleView()
{
    if (sample != nullptr)
        sample->release();
}

void SampleView::setSample (InMemorySample* newSample)
{
    // Setting the same sample again keeps the window and the cursors.
    if (newSample == sample)
        return;
    if (newSample != nullptr)
        newSample->addRef();
    if (sample != nullptr)
        sample->release();
    sample = newSample;
    firstFrame = 0;
    framesPerColumn = sample != nullptr ? sample->getFramesPerColumn (columns) : 64.0f;
    length = sample != nullptr ? sample->getNumFrames() : 0;
    cursors.clear();
}

int SampleView::frameAtColumn (int column) const noexcept
{
    return firstFrame + static_cast<int> (static_cast<float> (column) * framesPerColumn);
}

int SampleView::framesBefore (int frame, int column) const noexcept
{
    // Gives the first frame of a window that shows the frame at that column; it can be negative.
    return frame - static_cast<int> (static_cast<float> (column) * framesPerColumn);
}

void SampleView::beginZoom (int column) noexcept
{
    anchor = { firstFrame, framesPerColumn, column, frameAtColumn (column) };
}

void SampleView::zoom (float dx, float dy) noexcept
{
    if (sample == nullptr)
        return;
    // The widest window shows the whole sample: 48000 frames in 480 columns give 100. For a sample
    // with fewer frames than columns the outer max below wins and holds the scale at 1.
    const float most = static_cast<float> (length) / static_cast<float> (columns);
    framesPerColumn = std::max (1.0f, std::min (most, anchor.framesPerColumn * std::pow (2.0f, -dy / 40.0f)));
    // Puts the anchor frame at the anchor column plus dx: frame 1000, column 10, dx 5 and 16
    // frames per column start the window at 1000 - 240 = 760.
    firstFrame =
        std::max (0, anchor.frame - static_cast<int> ((dx + static_cast<float> (anchor.column)) * framesPerColumn));
    // A window that would run past the end is moved back to finish there, or to 0 when the sample
    // is shorter.
    if (static_cast<float> (firstFrame) + static_cast<float> (columns) * framesPerColumn > static_cast<float> (length))
        firstFrame = std::max (0, length - static_cast<int> (static_cast<float> (columns) * framesPerColumn));
}

bool SampleView::getColumnPeaks (int channel, float* firstOut, float* secondOut) const noexcept
{
    // Columns past the end of the data, and a last one that is only partly filled, keep these
    // zeros.
    std::fill (firstOut, firstOut + columns, 0.0f);
    std::fill (secondOut, secondOut + columns, 0.0f);
    if (sample == nullptr || channel < 0 || channel >= sample->getNumChannels())
        return false;

    const SampleLevel& level = sample->getLevelForScale (framesPerColumn);
    // Points per column at this level: 100 frames per column at a scale of 32 give 3.125. The
    // start point below comes to firstFrame / scale.
    const float perColumn = framesPerColumn / level.scale;
    int point = static_cast<int> (perColumn * static_cast<float> (firstFrame) / framesPerColumn);
    int column = 0;
    float s = 0.0f;
    if (level.isSummary)
    {
        float low = 9999.0f;
        float high = -9999.0f;
        for (; point < level.numPoints && column < columns; ++point)
        {
            low = std::min (low, level.getMinima (channel)[point]);
            high = std::max (high, level.getMaxima (channel)[point]);
            s += 1.0f;
            if (s >= perColumn)
            {
                firstOut[column] = low;
                secondOut[column] = high;
                ++column;
                // The remainder is carried over so that columns do not drift: at 3.125 points
                // each, the first takes 4 points and leaves 0.875, and the next two take 3.
                s -= perColumn;
                low = 9999.0f;
                high = -9999.0f;
            }
        }
        return true;
    }

    float peak = 0.0f;
    for (; point < level.numPoints && column < columns; ++point)
    {
        const float value = level.getChannel (channel)[point];
        if (std::fabs (value) > std::fabs (peak))
            peak = value;
        s += 1.0f;
        if (s >= perColumn)
        {
            // peak keeps its sign, so a peak of -0.5 gives 0.5 here and -0.5 in secondOut.
            firstOut[column] = -peak;
            secondOut[column] = peak;
            ++column;
            s -= perColumn;
            peak = 0.0f;
        }
    }
    return false;
}

int SampleView::setCursorAtColumn (int id, int column)
{
    return setCursorPosition (id, frameAtColumn (column));
}

int SampleView::setCursorPosition (int id, int frame)
{
    // length itself is allowed, so a cursor can stand just after the last frame. Without a sample,
    // length is 0 and the cursor lands on 0.
    const int clamped = std::max (0, std::min (length, frame));
    cursors[id].frame = clamped;
    return clamped;
}

void SampleView::setCursorFlag (int id, bool flag)
{
    // An unknown id gets a new cursor at frame 0.
    cursors[id].flag = flag;
}

const SampleView::Cursor& SampleView::cursorOrThrow (int id) const
{
    const auto found = cursors.find (id);
    if (found == cursors.end())
        throw std::runtime_error ("Invalid cursorId");
    return found->second;
}

float SampleView::getCursorColumn (int id) const
{
    return static_cast<float> (cursorOrThrow (id).frame - firstFrame) / framesPerColumn;
}

int SampleView::getCursorPosition (int id) const
{
    return cursorOrThrow (id).frame;
}

bool SampleView::getCursorFlag (int id) const
{
    return cursorOrThrow (id).flag;
}
