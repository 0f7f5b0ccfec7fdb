#include "engine/ugens/delay/DelayRing.h"

#include "engine/FastMemory.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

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

// A stretch of contiguous samples that ends before the ring wraps, as most
// do, is written in one go with no stack frame of its own.
void DelayRing::writeSamples (const float* samples, int stride, int count) noexcept
{
    const int position = static_cast<int> (writePosition);
    if (stride != 1 || count >= static_cast<int> (length) - position)
    {
        writeWrapping (samples, stride, count);
        return;
    }
    writePosition = static_cast<float> (position + count);
    if (saturating)
        writeSaturatedStretch (buffer + position, samples, count);
    else
        copyBytesFast (buffer + position, samples, static_cast<std::size_t> (count) * sizeof (float));
}

// The position counts in an int here: a whole number below maxLength, it
// takes the same values as the float one. The writes run in stretches that
// end where the ring wraps, so that they need no wrap test.
[[gnu::noinline]] void DelayRing::writeWrapping (const float* samples, int stride, int count) noexcept
{
    const int end = static_cast<int> (length);
    int position = static_cast<int> (writePosition);
    int i = 0;
    while (i < count)
    {
        const int stretch = std::min (count - i, end - position);
        float* const to = buffer + position;
        const float* const from = samples + i * stride;
        if (stride != 1)
            for (int k = 0; k < stretch; ++k)
                to[k] = saturating ? unitmath::saturate (from[k * stride]) : from[k * stride];
        else if (saturating)
            writeSaturatedStretch (to, from, stretch);
        else
            copyBytesFast (to, from, static_cast<std::size_t> (stretch) * sizeof (float));
        i += stretch;
        position += stretch;
        if (position >= end)
            position = 0;
    }
    writePosition = static_cast<float> (position);
}

namespace
{
// Out of line, so that the stretches that need no saturation need no stack
// frame either.
[[gnu::noinline]] void saturateEach (float* to, const float* from, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        to[i] = unitmath::saturate (from[i]);
}

// Saturation leaves a sample as it is below the knee of 2, that is while
// bit 30 of its magnitude is clear; only non-numbers and samples at or
// past the knee have it set. Eight samples without it go in with two
// stores (true); eight with it anywhere are left to the caller (false).
bool writeEightUnsaturated (float* to, const float* from) noexcept
{
    static_assert (unitmath::saturationKnee == 2.0f, "bit 30 marks the magnitudes from 2 on");
    const __m128 first = _mm_loadu_ps (from);
    const __m128 second = _mm_loadu_ps (from + 4);
    const __m128i either = _mm_or_si128 (_mm_castps_si128 (first), _mm_castps_si128 (second));
    if (_mm_movemask_ps (_mm_castsi128_ps (_mm_slli_epi32 (either, 1))) != 0)
        return false;
    _mm_storeu_ps (to, first);
    _mm_storeu_ps (to + 4, second);
    return true;
}

// The last eight of a stretch of `count`, ending where it ends and
// overlapping the eight before them: a sample written twice gets the same
// value twice.
void writeLastEight (float* to, const float* from, int count) noexcept
{
    if (! writeEightUnsaturated (to + count - 8, from + count - 8))
        saturateEach (to + count - 8, from + count - 8, 8);
}

// The eights from `begin` on, each through saturate when it must be.
[[gnu::noinline]] void writeEightsFrom (float* to, const float* from, int begin, int count) noexcept
{
    int i = begin;
    for (; i + 8 <= count; i += 8)
        if (! writeEightUnsaturated (to + i, from + i))
            saturateEach (to + i, from + i, 8);
    if (i < count)
        writeLastEight (to, from, count);
}
} // namespace

// Eights that need no saturation, as nearly all do, go in from a loop that
// calls nothing and so needs no stack frame; the first eight that does
// hands the rest of the stretch on.
void DelayRing::writeSaturatedStretch (float* to, const float* from, int count) noexcept
{
    if (count < 8)
    {
        saturateEach (to, from, count);
        return;
    }
    const float* const lastEight = from + count - 8;
    const float* in = from;
    float* out = to;
    for (; in <= lastEight; in += 8, out += 8)
        if (! writeEightUnsaturated (out, in))
        {
            writeEightsFrom (to, from, static_cast<int> (in - from), count);
            return;
        }
    if (in != from + count)
        writeLastEight (to, from, count);
}

// The positions count up to the ring's end and start again at 0: between
// two wraps they count in whole floats, P + k exactly, so each stretch
// between wraps runs without a wrap test.
void DelayRing::readRunBetweenWraps (float* to, float position, const float* milliseconds, int stride,
                                     float extraMilliseconds, int count, float offset) const noexcept
{
    int i = 0;
    while (i < count)
    {
        const int stretch = std::min (count - i, static_cast<int> (length - position));
        if (stride == 0)
            readFixedStretch (to + i, position, toSamples (milliseconds[0] + extraMilliseconds), stretch, offset);
        else
            readStretch<true> (to + i, position, milliseconds + i, extraMilliseconds, stretch, offset);
        i += stretch;
        position += static_cast<float> (stretch);
        if (position >= length)
            position -= length;
    }
}

// The cubic reads at four rising neighbours from `first`, `t` their fractions.
__m128 DelayRing::hermiteFourFrom (int first, __m128 t) const noexcept
{
    const float* const at = reader.getFirstChannel() + first;
    return CubicReader::hermiteFour (_mm_loadu_ps (at - 1), _mm_loadu_ps (at), _mm_loadu_ps (at + 1),
                                     _mm_loadu_ps (at + 2), t);
}

// Reads `begin` to `end` of a stretch one at a time, each as readAt gives
// it. Kept out of line, so that the loops that read four at a time keep
// their values in registers.
template <bool moving>
[[gnu::noinline]] void DelayRing::readEach (float* to, float position, const float* milliseconds, float extra,
                                            int begin, int end, float offset) const noexcept
{
    for (int i = begin; i < end; ++i)
        to[i] =
            readAt (position + static_cast<float> (i), moving ? toSamples (milliseconds[i] + extra) : extra) + offset;
}

// `count` reads from `position` on, within one stretch between wraps, four
// at a time where they can be, one at a time for the next four where they
// cannot. A moving delay comes from `milliseconds` + `extra`, a fixed one is
// `extra` samples.
//
// Four reads at once take the same steps as readAt and the cubic reader in
// the same order, lane by lane. They need every read to be interior and the
// reads' first points to be neighbours, rising or falling (a delay that
// grows faster than time reads backwards), so that each of the four points
// comes in one load.
template <bool moving>
void DelayRing::readStretch (float* to, float position, const float* milliseconds, float extra, int count,
                             float offset) const noexcept
{
    const __m128 extras = _mm_set1_ps (extra);
    const __m128 perMillisecond = _mm_set1_ps (samplesPerMillisecond);
    const __m128 offsets = _mm_set1_ps (offset);
    const __m128 fours = _mm_set1_ps (4.0f);
    const __m128 lengths = _mm_set1_ps (length);
    const __m128 negativeLengths = _mm_set1_ps (-length);
    const __m128 ones = _mm_set1_ps (1.0f);
    const __m128 interiorEnds = _mm_set1_ps (reader.getInteriorEnd());
    const __m128i rising = _mm_set_epi32 (3, 2, 1, 0);
    const __m128i falling = _mm_set_epi32 (-3, -2, -1, 0);
    const auto readFour = [&] (float* four, __m128 r) noexcept
    {
        const __m128 wraps = _mm_and_ps (_mm_cmplt_ps (r, _mm_setzero_ps()), _mm_cmpgt_ps (r, negativeLengths));
        r = _mm_or_ps (_mm_and_ps (wraps, _mm_add_ps (r, lengths)), _mm_andnot_ps (wraps, r));
        if (_mm_movemask_ps (_mm_and_ps (_mm_cmpge_ps (r, ones), _mm_cmplt_ps (r, interiorEnds))) != 0xf)
            return false;
        const __m128i whole = _mm_cvttps_epi32 (r);
        const int first = _mm_cvtsi128_si32 (whole);
        const __m128i firsts = _mm_set1_epi32 (first);
        const __m128 t = _mm_sub_ps (r, _mm_cvtepi32_ps (whole));
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (whole, _mm_add_epi32 (firsts, rising))) == 0xffff)
        {
            _mm_storeu_ps (four, _mm_add_ps (hermiteFourFrom (first, t), offsets));
            return true;
        }
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (whole, _mm_add_epi32 (firsts, falling))) != 0xffff)
            return false;
        // Backwards the points rise from the last lane to the first: the
        // lanes are read turned round, and their results turned back.
        const __m128 turned = hermiteFourFrom (first - 3, _mm_shuffle_ps (t, t, _MM_SHUFFLE (0, 1, 2, 3)));
        const __m128 y = _mm_add_ps (turned, offsets);
        _mm_storeu_ps (four, _mm_shuffle_ps (y, y, _MM_SHUFFLE (0, 1, 2, 3)));
        return true;
    };
    const __m128 lanes = _mm_set_ps (3.0f, 2.0f, 1.0f, 0.0f);
    __m128 positions = _mm_add_ps (_mm_set1_ps (position), lanes);
    const auto delaysFrom = [&] (int i) noexcept
    { return moving ? _mm_mul_ps (_mm_add_ps (_mm_loadu_ps (milliseconds + i), extras), perMillisecond) : extras; };
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const bool done = readFour (to + i, _mm_sub_ps (positions, delaysFrom (i)));
        positions = _mm_add_ps (positions, fours);
        if (! done)
            readEach<moving> (to, position, milliseconds, extra, i, i + 4, offset);
    }
    if (i == count)
        return;
    // The last four end where the stretch ends, overlapping the four before
    // them; a read made twice gives the same bits twice.
    const int lastFour = count - 4;
    if (lastFour < 0
        || ! readFour (to + lastFour,
                       _mm_sub_ps (_mm_add_ps (_mm_set1_ps (position + static_cast<float> (lastFour)), lanes),
                                   delaysFrom (lastFour))))
        readEach<moving> (to, position, milliseconds, extra, i, count, offset);
}

// readRun calls the moving reads from other files.
template void DelayRing::readStretch<true> (float*, float, const float*, float, int, float) const noexcept;

// A fixed delay reads positions that only rise, before and after the ring's
// wrap alike: when the first and the last read of the stretch are interior
// on the same side of the wrap, all between are, and only the neighbours
// need checking (they may not be where a read crosses a power of two).
// Out of line, so that its callers save no registers for it: the delay's
// read-ahead, and the walk between wraps on the way to the moving reads.
[[gnu::noinline]] void DelayRing::readFixedStretch (float* to, float position, float delay, int count,
                                                    float offset) const noexcept
{
    if (count < 4)
    {
        readStretch<false> (to, position, nullptr, delay, count, offset);
        return;
    }
    const float interiorEnd = reader.getInteriorEnd();
    const float first = position - delay;
    const float last = (position + static_cast<float> (count - 1)) - delay;
    if (first >= 1.0f && last < interiorEnd)
        readFixedGroups<false> (to, position, delay, 0, count, offset);
    else if (last < 0.0f && first > -length && first + length >= 1.0f && last + length < interiorEnd)
        readFixedGroups<true> (to, position, delay, 0, count, offset);
    else
        readStretch<false> (to, position, nullptr, delay, count, offset);
}

// Four reads at a time from `begin` on, at least four in all; the last four
// end where the stretch ends, overlapping the four before them. A read made
// twice gives the same bits twice, as its position counts exactly from
// `position`. The loop calls nothing, so that its values stay in registers.
template <bool wrapped>
void DelayRing::readFixedGroups (float* to, float position, float delay, int begin, int count,
                                 float offset) const noexcept
{
    const __m128 delays = _mm_set1_ps (delay);
    const __m128 lengths = _mm_set1_ps (length);
    const __m128 offsets = _mm_set1_ps (offset);
    const __m128i rising = _mm_set_epi32 (3, 2, 1, 0);
    const __m128 lanes = _mm_set_ps (3.0f, 2.0f, 1.0f, 0.0f);
    const __m128 fours = _mm_set1_ps (4.0f);
    // The ring is not moved by the stores, which the compiler cannot tell.
    const float* const points = reader.getFirstChannel();
    const auto readFour = [&] (int i, __m128 positions) noexcept
    {
        __m128 r = _mm_sub_ps (positions, delays);
        if (wrapped)
            r = _mm_add_ps (r, lengths);
        const __m128i whole = _mm_cvttps_epi32 (r);
        const int first = _mm_cvtsi128_si32 (whole);
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (whole, _mm_add_epi32 (_mm_set1_epi32 (first), rising))) != 0xffff)
            return false;
        const float* const at = points + first;
        const __m128 t = _mm_sub_ps (r, _mm_cvtepi32_ps (whole));
        _mm_storeu_ps (to + i, _mm_add_ps (CubicReader::hermiteFour (_mm_loadu_ps (at - 1), _mm_loadu_ps (at),
                                                                     _mm_loadu_ps (at + 1), _mm_loadu_ps (at + 2), t),
                                           offsets));
        return true;
    };
    __m128 positions = _mm_add_ps (_mm_set1_ps (position + static_cast<float> (begin)), lanes);
    int i = begin;
    for (; i + 4 <= count; i += 4)
    {
        if (! readFour (i, positions))
        {
            readGroupEachThenOn<wrapped> (to, position, delay, i, count, offset);
            return;
        }
        positions = _mm_add_ps (positions, fours);
    }
    if (i < count
        && ! readFour (count - 4, _mm_add_ps (_mm_set1_ps (position + static_cast<float> (count - 4)), lanes)))
        readEach<false> (to, position, nullptr, delay, count - 4, count, offset);
}

// A group whose points are not side by side, one read at a time, and the
// groups after it as before.
template <bool wrapped>
[[gnu::noinline]] void DelayRing::readGroupEachThenOn (float* to, float position, float delay, int group, int count,
                                                       float offset) const noexcept
{
    readEach<false> (to, position, nullptr, delay, group, group + 4, offset);
    readFixedGroups<wrapped> (to, position, delay, group + 4, count, offset);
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
