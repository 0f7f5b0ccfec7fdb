#pragma once

#include "framework/core/processor/ProxyPlayHead.h"

class AudioEngine;

// Hands the host's transport to the engine once per chunk of a block.
//
// A block cut into chunks shares one host position, so each chunk's position
// is moved on by its offset into the block. A host that repeats the same
// position while playing gets a position that moves on with the samples
// already rendered.
//
// Threads: audio thread only.
class ChunkTransport
{
public:
    void apply (juce::AudioPlayHead& hostPlayHead, ProxyPlayHead& proxy, AudioEngine& engine, int chunkStart,
                int chunkLength, float sampleRate) noexcept;

private:
    static void advance (juce::AudioPlayHead::CurrentPositionInfo& info, int samples, float sampleRate) noexcept;

    double lastPpqPosition = 0.0;
    int samplesAtSamePosition = 0;
};
