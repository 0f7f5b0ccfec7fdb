#include "product/TapeNoise.h"

#include "engine/InMemorySample.h"

#include <algorithm>

TapeNoise::TapeNoise()
{
    numOutputs = 1;
    wantsSampleRate = true;
}

void TapeNoise::bindPorts()
{
    outputs.bind (0, &out);
}

bool TapeNoise::prepare() noexcept
{
    if (sample == nullptr)
        outputs.markSilent (0);
    else
        outputs.markAudioRate (0);
    return true;
}

float TapeNoise::getIncrement() const noexcept
{
    if (sample == nullptr)
        return 0.0f;
    return sample->getSampleRate() / (engineRate * slowdown);
}

void TapeNoise::process (int numSamples) noexcept
{
    if (outputs.isSilent (0))
    {
        outputs.skip (0);
        return;
    }

    // Locals, so that writing the output cannot be taken to change them.
    const auto increment = getIncrement();
    const auto end = loopEnd;
    const auto source = reader;
    auto now = position;
    const auto step = [&now, increment, end]
    {
        const float at = now;
        now += increment;
        if (now >= end)
            now -= end;
        return at;
    };
    int i = 0;
    // Four positions in turn, then their reads at once.
    for (; i + 4 <= numSamples; i += 4)
    {
        alignas (16) float at[4];
        for (float& x : at)
            x = step();
        if (! source.readInteriorFour (_mm_load_ps (at), out + i))
            for (int k = 0; k < 4; ++k)
                out[i + k] = source.readFloatPosition (at[k]);
    }
    for (; i < numSamples; ++i)
        out[i] = source.readFloatPosition (step());
    position = now;
    out += numSamples;
}

void TapeNoise::setSampleRate (float sampleRate)
{
    if (sampleRate > 0.0f)
        engineRate = sampleRate;
}

void TapeNoise::handleMessage (const EngineMessage&) noexcept {}

void TapeNoise::reset() noexcept
{
    position = 0.0f;
}

void TapeNoise::setSample (const InMemorySample* newSample, const SampleLevel* level)
{
    if (newSample == nullptr || level == nullptr || level->numPoints <= 0 || level->channels <= 0)
    {
        sample = nullptr;
        baseLevel = nullptr;
        reader.setBuffer (0, nullptr);
        return;
    }

    sample = newSample;
    baseLevel = level;
    // A shorter recording loops whole.
    loopEnd = std::min (loopLength, static_cast<float> (level->numPoints));
    reader.setBuffer (level->numPoints, level->getChannel (0));
    position = 0.0f;
}

Module* createTapeNoise()
{
    return new TapeNoise();
}
