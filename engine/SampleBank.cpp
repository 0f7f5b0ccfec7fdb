/*
 * Turns streams, files or raw channel arrays into in-memory samples and keeps them in a map by
 * name. Both loaders go through decode, which reads the whole audio into a float buffer and passes
 * it to addSample, where the references are taken. The map gives up its own reference in remove or
 * in the destructor, so a sample that a caller still holds outlives its entry.
 */
#include "engine/SampleBank.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <limits>

SampleBank::SampleBank (int summaryThreshold)
    : threshold (summaryThreshold),
      enabled (summaryThreshold > 0)
{
}

SampleBank::~SampleBank()
{
    for (auto& entry : samples)
        entry.second->release();
}

InMemorySample* SampleBank::addSample (const juce::String& name, float sampleRate, int channels, int frames,
                                       const float* const* channelData)
{
    auto* sample = new InMemorySample (name, this, sampleRate, channels, frames, channelData);
    // This reference is the caller's and the one below is the map's. When the name is taken, the
    // sample goes back with the caller's alone and the stored one stays in place.
    sample->addRef();
    if (samples.find (name) == samples.end())
    {
        sample->addRef();
        samples.emplace (name, sample);
    }
    return sample;
}

InMemorySample* SampleBank::loadFromStream (const juce::String& name, std::unique_ptr<juce::InputStream> stream)
{
    if (stream == nullptr)
        return nullptr;
    return decode (name, std::move (stream), nullptr);
}

InMemorySample* SampleBank::loadFromFile (const juce::String& path)
{
    // find has already added the caller's reference, so the pointer is passed on as it is.
    if (InMemorySample* stored = find (path))
        return stored;
    // A relative name is not a file path JUCE accepts; it cannot name a file.
    if (! juce::File::isAbsolutePath (path))
        return nullptr;
    const juce::File file (path);
    return decode (path, nullptr, &file);
}

InMemorySample* SampleBank::decode (const juce::String& name, std::unique_ptr<juce::InputStream> stream,
                                    const juce::File* file)
{
    juce::AudioFormatManager formats;
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    const std::unique_ptr<juce::AudioFormatReader> reader (
        file != nullptr ? formats.createReaderFor (*file) : formats.createReaderFor (std::move (stream)));
    // Frames are counted in int from here on, so a longer 64-bit length is turned down before the
    // cast could cut it.
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->numChannels <= 0
        || reader->lengthInSamples > std::numeric_limits<int>::max())
        return nullptr;

    const auto frames = static_cast<int> (reader->lengthInSamples);
    const auto channels = static_cast<int> (reader->numChannels);
    juce::AudioBuffer<float> buffer (channels, frames);
    if (! reader->read (&buffer, 0, frames, 0, true, true))
        return nullptr;
    return addSample (name, static_cast<float> (reader->sampleRate), channels, frames, buffer.getArrayOfReadPointers());
}

InMemorySample* SampleBank::find (const juce::String& name) const
{
    const auto found = samples.find (name);
    if (found == samples.end())
        return nullptr;
    found->second->addRef();
    return found->second;
}

void SampleBank::remove (const juce::String& name)
{
    const auto found = samples.find (name);
    if (found == samples.end())
        return;
    // Kept in a local because erase invalidates the iterator.
    InMemorySample* const sample = found->second;
    samples.erase (found);
    sample->release();
}
