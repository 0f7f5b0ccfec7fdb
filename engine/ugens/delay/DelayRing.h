#pragma once

#include "engine/CubicReader.h"
#include "engine/ugens/shared/UnitMath.h"

#include <cstdint>

// The record AudioEngine::configureModule hands a delay line.
struct DelayConfiguration
{
    // The maximum delay, in whole milliseconds.
    static constexpr std::int32_t maximumDelay = 0;
    // Argument 1 saturates what the line writes (unitmath::saturate), so
    // that a feedback loop through it stays bounded at any gain; 0, the
    // default, writes every sample as it comes.
    static constexpr std::int32_t saturateWrites = 1;

    std::int32_t type;
    std::int32_t argument;
};

// The ring buffer behind a delay line, sized by a configured maximum delay
// and the sample rate, and read between samples with the cubic reader.
//
// It is (re)allocated only by setSampleRate and allocate, which run while
// the patch is built or from the host's prepare call; everything else is
// allocation-free and safe on the audio thread. Without a ring (no positive
// maximum yet, no rate, or a failed allocation) the owner outputs silence.
class DelayRing
{
public:
    // A write position is a float holding a whole number: past this many
    // samples it could no longer count on by one.
    static constexpr float maxLength = 16777216.0f;

    DelayRing() = default;
    ~DelayRing();

    DelayRing (const DelayRing&) = delete;
    DelayRing& operator= (const DelayRing&) = delete;

    // Type 0 stores the maximum delay (ms); it takes effect at the next rate
    // change that alters the ring's length. Returns the maximum in whole
    // milliseconds. Type 1 switches the saturation of writes and returns
    // the argument; other types return 0.
    int configure (const void* record) noexcept;
    // Resizes the ring when the length the rate asks for differs from the
    // current one; a resized ring starts silent at position 0.
    void setSampleRate (float rate);
    // Unconditionally frees and re-creates the ring for the rate; false (and
    // no ring) when it cannot be had.
    bool allocate (float rate);
    void reset() noexcept;

    bool hasRing() const noexcept { return buffer != nullptr; }
    const float* getBuffer() const noexcept { return buffer; }
    float getLength() const noexcept { return length; }
    float getWritePositionAtSliceStart() const noexcept { return sliceStartPosition; }
    float getSamplesPerMillisecond() const noexcept { return samplesPerMillisecond; }
    float getMaximum() const noexcept { return maximum; }

    // Points the reader at the ring and notes where the slice starts.
    void beginSlice() noexcept;
    bool isClear() const noexcept { return clear; }
    void markWritten() noexcept { clear = false; }

    float toSamples (float milliseconds) const noexcept { return milliseconds * samplesPerMillisecond; }
    // The ring read `delay` samples behind the write position (a delay of 0
    // reads the sample at the write position).
    float read (float delay) const noexcept { return readAt (writePosition, delay); }
    // read as it will be once the write position has moved on to `position`.
    float readAt (float position, float delay) const noexcept
    {
        // Most reads fall inside the ring after at most one wrap, with all
        // four points inside it: those skip the full wrapping rules, which
        // give the same position for them.
        float r = position - delay;
        if (r < 0.0f && r > -length)
            r += length;
        if (reader.isInterior (r))
            return reader.readInterior (r);
        return reader.read (readPosition (position, delay));
    }
    void write (float sample) noexcept
    {
        buffer[static_cast<int> (writePosition)] = saturating ? unitmath::saturate (sample) : sample;
    }
    // readAt for `count` samples from `position` on, the position moving as
    // advance moves it, each at the delay of `milliseconds[i * stride] +
    // extraMilliseconds` and with `offset` added. Same bits as the reads one
    // at a time; four at a time where their points lie side by side.
    // A run that ends before the ring does, as nearly every one does, goes
    // straight to its reads: a slice's run then pays for no walk between
    // wraps.
    void readRun (float* to, float position, const float* milliseconds, int stride, float extraMilliseconds, int count,
                  float offset) const noexcept
    {
        if (count > static_cast<int> (length - position))
            readRunBetweenWraps (to, position, milliseconds, stride, extraMilliseconds, count, offset);
        else if (stride == 0)
            readFixedStretch (to, position, toSamples (milliseconds[0] + extraMilliseconds), count, offset);
        else
            readStretch<true> (to, position, milliseconds, extraMilliseconds, count, offset);
    }
    // write and advance for `count` samples, `stride` apart.
    void writeSamples (const float* samples, int stride, int count) noexcept;
    float getWritePosition() const noexcept { return writePosition; }
    // The write position one sample after `position`.
    float nextPosition (float position) const noexcept
    {
        position += 1.0f;
        if (position >= length)
            position -= length;
        return position;
    }
    void advance() noexcept { writePosition = nextPosition (writePosition); }

private:
    void writeWrapping (const float* samples, int stride, int count) noexcept;
    void readRunBetweenWraps (float* to, float position, const float* milliseconds, int stride, float extraMilliseconds,
                              int count, float offset) const noexcept;
    static void writeSaturatedStretch (float* to, const float* from, int count) noexcept;
    __m128 hermiteFourFrom (int first, __m128 t) const noexcept;
    template <bool moving>
    void readEach (float* to, float position, const float* milliseconds, float extra, int begin, int end,
                   float offset) const noexcept;
    template <bool moving>
    void readStretch (float* to, float position, const float* milliseconds, float extra, int count,
                      float offset) const noexcept;
    void readFixedStretch (float* to, float position, float delay, int count, float offset) const noexcept;
    template <bool wrapped>
    void readFixedGroups (float* to, float position, float delay, int begin, int count, float offset) const noexcept;
    template <bool wrapped>
    void readGroupEachThenOn (float* to, float position, float delay, int group, int count,
                              float offset) const noexcept;
    float readPosition (float position, float delay) const noexcept;
    void release() noexcept;

    CubicReader reader;
    float writePosition = 0.0f;
    float sliceStartPosition = 0.0f;
    float maximum = -1.0f;
    bool clear = false;
    bool saturating = false;
    float* buffer = nullptr;
    float length = 0.0f;
    float samplesPerMillisecond = 0.0f;
};
