#include "engine/PitchToFrequency.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
std::int32_t bitsOf (float x) noexcept
{
    std::int32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

float fromBits (std::int32_t bits) noexcept
{
    float x;
    std::memcpy (&x, &bits, sizeof x);
    return x;
}
} // namespace

float pitchToFrequency (float pitch) noexcept
{
    // The exponent is held where 440 * 2^a stays a finite normal float, so the integer part
    // below cannot overflow; a NaN pitch lands on the low end (fmax drops it).
    const float a = std::fmin (std::fmax (pitch * 5.3333335f - 0.41666666f, -125.0f), 100.0f);
    // Adding 1.5 * 2^23 leaves the rounded value in the low mantissa bits;
    // subtracting 0.5 first makes that rounding a floor for the fraction.
    const float shifted = (a - 0.5f) + 12582912.0f;
    const std::int32_t k = bitsOf (shifted) - bitsOf (12582912.0f);
    const float t = a - static_cast<float> (k);
    const float fraction = 1.0f + t * (0.69606566f + t * (0.22449434f + t * 0.079440236f));
    return 440.0f * fromBits (bitsOf (fraction) + k * (1 << 23));
}
