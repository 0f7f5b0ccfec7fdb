#include "engine/ugens/delay/DelayRing.h"

#include "engine/FastMemory.h"

#include <cmath>

DelayRing::~DelayRing()
{
    release();
}

void DelayRing::release() noexcept
{
    freeAligned (buffer);
    buffer = nullptr;
    length = 0.0f;
    reader.setBuffer (0, nullptr);
}

int DelayRing::configure (const void* record) noexcept
{
    if (record == nullptr)
        return 0;
    const auto& configuration = *static_cast<const DelayConfiguration*> (record);
    if (configuration.type == DelayConfiguration::saturateWrites)
    {
        saturating = configuration.argument != 0;
        return configuration.argument;
    }
    if (configuration.type != DelayConfiguration::maximumDelay)
        return 0;
    maximum = static_cast<float> (configuration.argument);
    return configuration.argument;
}

void DelayRing::setSampleRate (float rate)
{
    samplesPerMillisecond = rate / 1000.0f;
    if (! (maximum > 0.0f))
        return;
    const float newLength = std::trunc (maximum * rate / 1000.0f);
    if (std::abs (newLength - length) <= 1e-6f)
        return;
    allocate (rate);
}

bool DelayRing::allocate (float rate)
{
    release();
    writePosition = sliceStartPosition = 0.0f;
    const float newLength = std::trunc (maximum * rate / 1000.0f);
    // Too short to hold a sample, or too long to be counted through: no ring.
    if (! (newLength >= 1.0f && newLength <= maxLength))
        return false;
    const auto count = static_cast<std::size_t> (newLength);
    buffer = static_cast<float*> (allocateAligned (count * sizeof (float)));
    if (buffer == nullptr)
        return false;
    length = newLength;
    fillFloats (buffer, 0.0f, count);
    clear = true;
    return true;
}

void DelayRing::reset() noexcept
{
    if (buffer != nullptr && ! clear)
        fillFloats (buffer, 0.0f, static_cast<std::size_t> (length));
    clear = true;
    writePosition = sliceStartPosition = 0.0f;
}

void DelayRing::beginSlice() noexcept
{
    reader.setBuffer (static_cast<int> (length), buffer);
    sliceStartPosition = writePosition;
}

// The position counts in an int here: a whole number below maxLength, it
// takes the same values as the float one.
void DelayRing::writeSamples (const float* samples, int stride, int count) noexcept
{
    float* const ring = buffer;
    const int end = static_cast<int> (length);
    int position = static_cast<int> (writePosition);
    const auto writeAll = [&] (auto shape)
    {
        for (int i = 0; i < count; ++i)
        {
            ring[position] = shape (samples[i * stride]);
            if (++position >= end)
                position = 0;
        }
    };
    if (saturating)
        writeAll ([] (float sample) { return unitmath::saturate (sample); });
    else
        writeAll ([] (float sample) { return sample; });
    writePosition = static_cast<float> (position);
}

float DelayRing::readPosition (float position, float delay) const noexcept
{
    float r = position - delay;
    if (r < 0.0f)
    {
        if (r > -length)
            r += length;
        else
            r = length + (r - length * std::trunc (r / length));
    }
    if (r >= 0.0f && r < length)
        return r;
    // A delay far beyond the ring, or not a number at all, must still read
    // inside it: beyond the ring wraps around it, NaN or infinity reads as
    // no delay.
    if (! std::isfinite (r))
        return position;
    r = std::fmod (r, length);
    if (r < 0.0f)
        r += length;
    return r < length ? r : 0.0f;
}
