/*
 * Copies decoded channels into a full-resolution level, then stacks coarser levels on it, each
 * point keeping the maximum and minimum of up to 64 points below. The constructor must push the
 * base level before initLevels, since each new level is built from the last one. Levels therefore
 * run from finest to coarsest, which getLevelForScale relies on.
 */
#include "engine/InMemorySample.h"

#include "engine/SampleBank.h"

#include <algorithm>

InMemorySample::InMemorySample (const juce::String& sampleName, const SampleBank* owner, float rate, int numChannels,
                                int numFrames, const float* const* channelData)
    : name (sampleName),
      bank (owner),
      sampleRate (rate),
      channels (std::max (0, numChannels)),
      frames (std::max (1, numFrames))
{
    SampleLevel base;
    base.channels = channels;
    base.numPoints = frames;
    base.data.resize (static_cast<std::size_t> (channels));
    for (int c = 0; c < channels; ++c)
    {
        auto& samples = base.data[static_cast<std::size_t> (c)].first;
        // Zeros go in first, so a null channel stays silent, and a sample given no frames still
        // holds one zero frame.
        samples.assign (static_cast<std::size_t> (frames), 0.0f);
        if (channelData != nullptr && channelData[c] != nullptr && numFrames > 0)
            std::copy (channelData[c], channelData[c] + numFrames, samples.begin());
    }
    levels.push_back (std::move (base));
    initLevels();
}

void InMemorySample::initLevels()
{
    if (bank != nullptr && bank->getThreshold() > 0)
        buildSummaryLevels (bank->getThreshold());
}

void InMemorySample::buildSummaryLevels (int threshold)
{
    // If level 0 has scale 1 and the threshold is 5000, scales 64 and 4096 are added and 262144 is
    // not.
    while (levels.back().scale * summaryFactor < static_cast<float> (threshold))
    {
        const SampleLevel& from = levels.back();
        SampleLevel level;
        level.scale = from.scale * summaryFactor;
        // Rounds up so the remainder gets a point: 130 points give 3, the last covering only
        // points 128 and 129.
        level.numPoints = (from.numPoints + summaryFactor - 1) / summaryFactor;
        level.isSummary = true;
        level.channels = channels;
        level.data.resize (static_cast<std::size_t> (channels));
        for (int c = 0; c < channels; ++c)
        {
            auto& [maxima, minima] = level.data[static_cast<std::size_t> (c)];
            maxima.resize (static_cast<std::size_t> (level.numPoints));
            minima.resize (static_cast<std::size_t> (level.numPoints));
            const float* fromMaxima = from.getMaxima (c);
            // Level 0 keeps its samples in the maxima alone, so they serve as the minima too.
            const float* fromMinima = from.isSummary ? from.getMinima (c) : fromMaxima;
            for (int k = 0; k < level.numPoints; ++k)
            {
                const int first = k * summaryFactor;
                const int count = std::min (summaryFactor, from.numPoints - first);
                maxima[static_cast<std::size_t> (k)] = findMax (fromMaxima + first, count);
                minima[static_cast<std::size_t> (k)] = findMin (fromMinima + first, count);
            }
        }
        // Pushed last because growing the vector may move its elements and leave `from` dangling.
        levels.push_back (std::move (level));
    }
}

float InMemorySample::getFramesPerColumn (int columns) const noexcept
{
    return static_cast<float> (frames) / static_cast<float> (columns);
}

const SampleLevel& InMemorySample::getLevelForScale (float framesPerPoint) const noexcept
{
    const SampleLevel* chosen = &levels.front();
    // The last level not coarser than the request wins: with scales 1, 64 and 4096, a request for
    // 100 gets 64. Below every scale, level 0 stands.
    for (const SampleLevel& level : levels)
        if (level.scale <= framesPerPoint)
            chosen = &level;
    return *chosen;
}

void InMemorySample::findMinMax (const float* values, int count, float& minimum, float& maximum) noexcept
{
    // At least one value is read even for a count of zero, so the end is never dereferenced, but
    // values must point to one.
    const auto [low, high] = std::minmax_element (values, values + std::max (1, count));
    minimum = *low;
    maximum = *high;
}

float InMemorySample::findMin (const float* values, int count) noexcept
{
    return *std::min_element (values, values + std::max (1, count));
}

float InMemorySample::findMax (const float* values, int count) noexcept
{
    return *std::max_element (values, values + std::max (1, count));
}
