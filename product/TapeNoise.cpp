#include "product/TapeNoise.h"

#include "engine/InMemorySample.h"

#include <algorithm>

TapeNoise::TapeNoise()
{
    numInputs = 1;
    numOutputs = 1;
    wantsSampleRate = true;
}

void TapeNoise::bindPorts()
{
    inputs.bind (0, &level);
    outputs.bind (0, &out);
}

bool TapeNoise::prepare() noexcept
{
    if (sample == nullptr || (inputs.isConnected (0) && inputs.isSilent (0)))
        outputs.markSilent (0);
    else
        outputs.markAudioRate (0);
    return true;
}

// Worked out when the sample or the rate changes rather than each slice.
void TapeNoise::updateIncrement() noexcept
{
    framesPerSample = sample == nullptr ? 0.0f : sample->getSampleRate() / (engineRate * slowdown);
}

// How many groups of four steps from `now` surely stay at least 1 and below
// `bound`, so that they need neither a wrap test nor an interior test (at
// most `limit`). A step's sum below `bound` rounds by at most bound × 2^-24,
// so k steps end at most k × (increment + bound × 2^-24) above `now`.
static int tapeNoiseSafeGroups (float now, float increment, float bound, int limit) noexcept
{
    if (! (now >= 1.0f && now < bound && increment >= 0.0f))
        return 0;
    const double slack = static_cast<double> (bound) * 0x1p-24;
    const double groups = (static_cast<double> (bound) - now) / (4.0 * (static_cast<double> (increment) + slack));
    if (groups >= static_cast<double> (limit) + 1.0)
        return limit;
    return groups >= 1.0 ? static_cast<int> (groups) - 1 : 0;
}

// Whether all numSamples steps from `now` surely stay below `end`, by the
// bound above with a group to spare.
static bool tapeNoiseSliceWithin (float now, float increment, float end, int numSamples) noexcept
{
    const double slack = static_cast<double> (end) * 0x1p-24;
    return now >= 0.0f && increment >= 0.0f
           && static_cast<double> (end) - now > (numSamples + 4.0) * (static_cast<double> (increment) + slack);
}

// The positions process steps through, by the same sums: four at a time
// where none of them can reach the loop's end, else one at a time with the
// wrap test. Most slices of a silent player stay clear of the end, and take
// one test for the whole slice.
void TapeNoise::moveOn (int numSamples) noexcept
{
    const auto increment = getIncrement();
    const auto end = loopEnd;
    auto now = position;
    int i = 0;
    if (tapeNoiseSliceWithin (now, increment, end, numSamples))
    {
        for (; i + 4 <= numSamples; i += 4)
        {
            now = ((now + increment) + increment) + increment;
            now += increment;
        }
        for (; i < numSamples; ++i)
            now += increment;
    }
    while (i < numSamples)
    {
        for (int groups = tapeNoiseSafeGroups (now, increment, end, (numSamples - i) / 4); groups > 0; --groups)
        {
            now = ((now + increment) + increment) + increment;
            now += increment;
            i += 4;
        }
        for (const int stop = std::min (i + 4, numSamples); i < stop; ++i)
        {
            now += increment;
            if (now >= end)
                now -= end;
        }
    }
    position = now;
}

void TapeNoise::process (int numSamples) noexcept
{
    if (outputs.isSilent (0))
    {
        if (sample != nullptr)
            moveOn (numSamples);
        outputs.skip (0);
        return;
    }

    // Locals, so that writing the output cannot be taken to change them.
    const auto increment = getIncrement();
    const auto end = loopEnd;
    const auto source = reader;
    float* const to = out;
    // Below this a position neither wraps nor reads past the sample's end.
    const float bound = std::min (end, source.getInteriorEnd());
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
    while (i < numSamples)
    {
        // Far enough from the loop's ends, four positions in turn and their
        // reads at once; elsewhere four (or what is left) one at a time.
        for (int groups = tapeNoiseSafeGroups (now, increment, bound, (numSamples - i) / 4); groups > 0; --groups)
        {
            const float x0 = now;
            const float x1 = x0 + increment;
            const float x2 = x1 + increment;
            const float x3 = x2 + increment;
            now = x3 + increment;
            source.readInteriorFour (x0, x1, x2, x3, to + i);
            i += 4;
        }
        for (const int stop = std::min (i + 4, numSamples); i < stop; ++i)
            to[i] = source.readFloatPosition (step());
    }
    position = now;
    out += numSamples;
}

void TapeNoise::setSampleRate (float sampleRate)
{
    if (sampleRate > 0.0f)
        engineRate = sampleRate;
    updateIncrement();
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
        updateIncrement();
        return;
    }

    sample = newSample;
    baseLevel = level;
    // A shorter recording loops whole.
    loopEnd = std::min (loopLength, static_cast<float> (level->numPoints));
    reader.setBuffer (level->numPoints, level->getChannel (0));
    position = 0.0f;
    updateIncrement();
}

Module* createTapeNoise()
{
    return new TapeNoise();
}
