#pragma once

#include <cstddef>

#include <emmintrin.h>

// Reads a float buffer (one or two channels) at a fractional frame position
// with 4-point Catmull-Rom interpolation. It never owns the data. Positions
// are at least 0; a negative position reads as if mirrored onto the wrapped
// or zero-padded buffer by the same index rules.
class CubicReader
{
public:
    CubicReader() = default;

    void setBuffer (int numFrames, const float* first, const float* second = nullptr) noexcept
    {
        length = numFrames;
        channel1 = first;
        channel2 = second;
        interiorEnd = first != nullptr && numFrames > 2 ? static_cast<float> (numFrames - 2) : 0.0f;
    }

    int getLength() const noexcept { return length; }
    const float* getFirstChannel() const noexcept { return channel1; }
    // Positions from 1 up to (not including) this are interior.
    float getInteriorEnd() const noexcept { return interiorEnd; }

    // Indexes wrap modulo the length, as in a circular buffer.
    float read (double x) const noexcept { return interpolate (channel1, x, true); }
    // read for a float position, with the common case (all four points
    // inside the buffer) worked out inline. The fraction of a float
    // position is exact in float, so the result has the same bits.
    float readFloatPosition (float x) const noexcept
    {
        if (isInterior (x))
            return readInterior (x);
        return read (static_cast<double> (x));
    }
    // Whether all four points around x lie inside channel 1.
    bool isInterior (float x) const noexcept { return x >= 1.0f && x < interiorEnd; }
    // read for an interior float position.
    float readInterior (float x) const noexcept
    {
        const int i = static_cast<int> (x);
        return hermite (channel1[i - 1], channel1[i], channel1[i + 1], channel1[i + 2], x - static_cast<float> (i));
    }
    // readInterior at four interior positions at once: lane by lane the
    // same steps in the same order, hence the same bits.
    void readInteriorFour (float x0, float x1, float x2, float x3, float* to) const noexcept
    {
        __m128 ym = _mm_loadu_ps (channel1 + static_cast<std::ptrdiff_t> (x0) - 1);
        __m128 y0 = _mm_loadu_ps (channel1 + static_cast<std::ptrdiff_t> (x1) - 1);
        __m128 y1 = _mm_loadu_ps (channel1 + static_cast<std::ptrdiff_t> (x2) - 1);
        __m128 y2 = _mm_loadu_ps (channel1 + static_cast<std::ptrdiff_t> (x3) - 1);
        _MM_TRANSPOSE4_PS (ym, y0, y1, y2);
        const __m128 x = _mm_setr_ps (x0, x1, x2, x3);
        _mm_storeu_ps (to, hermiteFour (ym, y0, y1, y2, _mm_sub_ps (x, _mm_cvtepi32_ps (_mm_cvttps_epi32 (x)))));
    }
    // Points outside 0 .. length - 1 count as 0.
    float readNoWrap (double x) const noexcept { return interpolate (channel1, x, false); }
    void readStereo (double x, float& out1, float& out2) const noexcept
    {
        out1 = interpolate (channel1, x, true);
        out2 = interpolate (channel2, x, true);
    }
    void readStereoNoWrap (double x, float& out1, float& out2) const noexcept
    {
        out1 = interpolate (channel1, x, false);
        out2 = interpolate (channel2, x, false);
    }

    static float hermite (float ym, float y0, float y1, float y2, float t) noexcept
    {
        const float c1 = 0.5f * (y1 - ym);
        const float c3 = 1.5f * (y0 - y1) + 0.5f * (y2 - ym);
        const float c2 = c1 + ym - y0 - c3;
        return y0 + t * (c1 + t * (c2 + t * c3));
    }

    // hermite in four lanes.
    static __m128 hermiteFour (__m128 ym, __m128 y0, __m128 y1, __m128 y2, __m128 t) noexcept
    {
        const __m128 half = _mm_set1_ps (0.5f);
        const __m128 c1 = _mm_mul_ps (half, _mm_sub_ps (y1, ym));
        const __m128 c3 =
            _mm_add_ps (_mm_mul_ps (_mm_set1_ps (1.5f), _mm_sub_ps (y0, y1)), _mm_mul_ps (half, _mm_sub_ps (y2, ym)));
        const __m128 c2 = _mm_sub_ps (_mm_sub_ps (_mm_add_ps (c1, ym), y0), c3);
        return _mm_add_ps (y0, _mm_mul_ps (t, _mm_add_ps (c1, _mm_mul_ps (t, _mm_add_ps (c2, _mm_mul_ps (t, c3))))));
    }

private:
    float interpolate (const float* data, double x, bool wrap) const noexcept
    {
        if (data == nullptr || length <= 0)
            return 0.0f;
        const auto i = static_cast<long long> (x);
        const auto t = static_cast<float> (x - static_cast<double> (i));
        if (i >= 1 && i + 2 < length)
            return hermite (data[i - 1], data[i], data[i + 1], data[i + 2], t);
        return hermite (at (data, i - 1, wrap), at (data, i, wrap), at (data, i + 1, wrap), at (data, i + 2, wrap), t);
    }

    float at (const float* data, long long k, bool wrap) const noexcept
    {
        if (k >= 0 && k < length)
            return data[k];
        if (! wrap)
            return 0.0f;
        long long wrapped = k % length;
        if (wrapped < 0)
            wrapped += length;
        return data[wrapped];
    }

    int length = 0;
    // Positions from 1 up to this have all four points inside channel 1.
    float interiorEnd = 0.0f;
    const float* channel1 = nullptr;
    const float* channel2 = nullptr;
};
