#pragma once

#include <vector>

// One level of an in-memory sample: level 0 holds the sample data, further
// levels hold per-point maxima and minima for drawing.
struct SampleLevel
{
    float scale = 1.0f; // frames per point
    int numPoints = 0;
    bool isSummary = false;
    int channels = 0;
    // Level 0: first = data, second empty. Summaries: first = maxima, second = minima.
    std::vector<std::pair<std::vector<float>, std::vector<float>>> data;

    const float* getChannel (int channel) const noexcept
    {
        return data[static_cast<std::size_t> (channel)].first.data();
    }
    const float* getMaxima (int channel) const noexcept { return getChannel (channel); }
    const float* getMinima (int channel) const noexcept
    {
        return data[static_cast<std::size_t> (channel)].second.data();
    }
};
