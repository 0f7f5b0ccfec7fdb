#pragma once

#include "engine/RefCounted.h"
#include "engine/SampleLevel.h"

#include <juce_core/juce_core.h>

#include <vector>

class SampleBank;

// Decoded audio held in memory under a name, with optional summary levels.
// Built on the message thread; afterwards only read, from any thread.
class InMemorySample : public RefCounted
{
public:
    static constexpr int summaryFactor = 64;

    // Copies `frames` frames of each channel into level 0, then builds the
    // summary levels when the bank asks for them.
    InMemorySample (const juce::String& name, const SampleBank* bank, float sampleRate, int channels, int frames,
                    const float* const* channelData);

    const SampleLevel& getBaseLevel() const noexcept { return levels.front(); }
    float getSampleRate() const noexcept { return sampleRate; }
    juce::String getName() const { return name; }
    int getNumFrames() const noexcept { return frames; }
    int getNumChannels() const noexcept { return channels; }
    int getNumLevels() const noexcept { return static_cast<int> (levels.size()); }
    const SampleLevel& getLevel (int i) const noexcept { return levels[static_cast<std::size_t> (i)]; }
    float getFramesPerColumn (int columns) const noexcept;
    const SampleLevel& getLevelForScale (float framesPerPoint) const noexcept;

    static void findMinMax (const float* values, int count, float& minimum, float& maximum) noexcept;
    static float findMin (const float* values, int count) noexcept;
    static float findMax (const float* values, int count) noexcept;

private:
    void initLevels();
    void buildSummaryLevels (int threshold);

    juce::String name;
    const SampleBank* bank;
    float sampleRate;
    int channels;
    int frames;
    std::vector<SampleLevel> levels;
};
