#pragma once

#include "engine/InMemorySample.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

// Decodes WAV and AIFF audio once and keeps each result under a name, holding
// one reference per stored sample. Every sample it returns carries a new
// reference that the caller releases.
//
// Used on the message thread only; the samples it hands out may be read and
// released on any thread.
class SampleBank
{
public:
    // Samples get summary levels until a level covers `threshold` frames per
    // point; 0 builds none.
    explicit SampleBank (int threshold = 0);
    ~SampleBank();

    SampleBank (const SampleBank&) = delete;
    SampleBank& operator= (const SampleBank&) = delete;

    // Stores the copy under the name unless the name is taken; returns the new
    // sample in either case.
    InMemorySample* addSample (const juce::String& name, float sampleRate, int channels, int frames,
                               const float* const* channelData);
    // Null when no registered format reads the stream or it has no frames.
    InMemorySample* loadFromStream (const juce::String& name, std::unique_ptr<juce::InputStream> stream);
    // The stored sample of that name, else the file of that path decoded.
    InMemorySample* loadFromFile (const juce::String& path);
    InMemorySample* find (const juce::String& name) const;
    void remove (const juce::String& name);

    int getThreshold() const noexcept { return threshold; }
    int getNumSamples() const noexcept { return static_cast<int> (samples.size()); }
    bool summariesEnabled() const noexcept { return enabled; }

private:
    InMemorySample* decode (const juce::String& name, std::unique_ptr<juce::InputStream> stream,
                            const juce::File* file);

    int threshold;
    std::map<juce::String, InMemorySample*> samples;
    bool enabled;
};
