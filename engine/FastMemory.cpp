#include "engine/FastMemory.h"

#include "engine/WideRegisters.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <immintrin.h>

void* allocateAligned (std::size_t numBytes) noexcept
{
    void* memory = nullptr;
    if (posix_memalign (&memory, 16, numBytes == 0 ? 16 : numBytes) != 0)
        return nullptr;
    return memory;
}

void freeAligned (void* memory) noexcept
{
    std::free (memory);
}

// memcpy already picks the widest moves the CPU offers; the explicit block
// sizes only matter for the tail, which memcpy handles as well.
void copyBytesFast (void* destination, const void* source, std::size_t numBytes) noexcept
{
    if (numBytes != 0)
        std::memcpy (destination, source, numBytes);
}

void fillFloats (float* destination, float value, std::size_t count) noexcept
{
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16)
        for (std::size_t k = 0; k < 16; ++k)
            destination[i + k] = value;
    for (; i < count; ++i)
        destination[i] = value;
}

namespace
{
constexpr std::uint32_t magnitude = 0x7fffffffu;
constexpr std::uint32_t exponentStep = 0x00800000u;

// Infinity and NaN have every exponent bit set: their magnitude bits are at
// least those of infinity, and adding one exponent step carries only theirs
// into the sign bit.
std::uint32_t markOf (const float* sample) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, sample, sizeof bits);
    return (bits & magnitude) + exponentStep;
}

// The tails are out of line, so that the whole-register loops carry no setup
// for a tail that blocks of the usual lengths never have.
[[gnu::noinline]] std::uint32_t marksOfEach (const float* samples, std::size_t count) noexcept
{
    std::uint32_t found = 0;
    for (std::size_t i = 0; i < count; ++i)
        found |= markOf (samples + i);
    return found;
}

__m128i marksOf (const float* samples) noexcept
{
    const __m128i bits = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (samples));
    return _mm_add_epi32 (_mm_and_si128 (bits, _mm_set1_epi32 ((int) magnitude)), _mm_set1_epi32 ((int) exponentStep));
}

[[gnu::noinline]] bool anyNonFiniteNarrow (const float* const* buffers, std::size_t numBuffers,
                                           std::size_t count) noexcept
{
    // An OR of all marks, with no compare and no early exit, tests four
    // samples at a time; the marks of every buffer gather in one register,
    // whose sign bits are read once per call. The tails come after it, so
    // that it need not outlive a call.
    const std::size_t whole = count - count % 16;
    __m128i marks = _mm_setzero_si128();
    for (std::size_t buffer = 0; buffer < numBuffers; ++buffer)
    {
        const float* const samples = buffers[buffer];
        for (std::size_t i = 0; i < whole; i += 16)
            marks = _mm_or_si128 (marks,
                                  _mm_or_si128 (_mm_or_si128 (marksOf (samples + i), marksOf (samples + i + 4)),
                                                _mm_or_si128 (marksOf (samples + i + 8), marksOf (samples + i + 12))));
    }
    if (_mm_movemask_ps (_mm_castsi128_ps (marks)) != 0)
        return true;
    std::uint32_t found = 0;
    if (whole < count)
        for (std::size_t buffer = 0; buffer < numBuffers; ++buffer)
            found |= marksOfEach (buffers[buffer] + whole, count - whole);
    return (found & ~magnitude) != 0;
}

[[gnu::target ("avx2")]] __m256i wideMarksOf (const float* samples) noexcept
{
    const __m256i bits = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (samples));
    return _mm256_add_epi32 (_mm256_and_si256 (bits, _mm256_set1_epi32 ((int) magnitude)),
                             _mm256_set1_epi32 ((int) exponentStep));
}

[[gnu::target ("avx2")]] __m256i wideMagnitudesOf (const float* samples) noexcept
{
    const __m256i bits = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (samples));
    return _mm256_and_si256 (bits, _mm256_set1_epi32 ((int) magnitude));
}

[[gnu::target ("avx2"), gnu::noinline]] std::uint32_t wideMarksOfRest (const float* samples, std::size_t count) noexcept
{
    __m256i marks = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        marks = _mm256_or_si256 (marks, wideMarksOf (samples + i));
    std::uint32_t found = _mm256_movemask_ps (_mm256_castsi256_ps (marks)) != 0 ? ~magnitude : 0u;
    if (i < count)
        found |= marksOfEach (samples + i, count - i);
    return found;
}

[[gnu::target ("avx2"), gnu::noinline]] bool anyNonFiniteWideTails (const float* const* buffers, std::size_t numBuffers,
                                                                    std::size_t first, std::size_t count) noexcept
{
    std::uint32_t found = 0;
    for (std::size_t buffer = 0; buffer < numBuffers; ++buffer)
        found |= wideMarksOfRest (buffers[buffer] + first, count - first);
    return (found & ~magnitude) != 0;
}

// The same scan eight samples at a time, where the processor has the
// registers to keep the largest magnitude: a sample is not finite when its
// magnitude's bits are at least those of infinity, which the mark of the
// largest one tells. The tails go to a function of their own, so that this
// one calls nothing and needs no stack frame.
[[gnu::target ("avx2")]] bool anyNonFiniteWide (const float* const* buffers, std::size_t numBuffers,
                                                std::size_t count) noexcept
{
    const std::size_t whole = count - count % 32;
    __m256i largest = _mm256_setzero_si256();
    for (std::size_t buffer = 0; buffer < numBuffers; ++buffer)
    {
        const float* const samples = buffers[buffer];
        for (std::size_t i = 0; i < whole; i += 32)
            largest = _mm256_max_epu32 (
                largest,
                _mm256_max_epu32 (
                    _mm256_max_epu32 (wideMagnitudesOf (samples + i), wideMagnitudesOf (samples + i + 8)),
                    _mm256_max_epu32 (wideMagnitudesOf (samples + i + 16), wideMagnitudesOf (samples + i + 24))));
    }
    const __m256i marks = _mm256_add_epi32 (largest, _mm256_set1_epi32 ((int) exponentStep));
    if (_mm256_movemask_ps (_mm256_castsi256_ps (marks)) != 0)
        return true;
    return whole < count && anyNonFiniteWideTails (buffers, numBuffers, whole, count);
}

} // namespace

bool anyNonFinite (const float* const* buffers, std::size_t numBuffers, std::size_t count) noexcept
{
    return hasWideIntegerRegisters ? anyNonFiniteWide (buffers, numBuffers, count)
                                   : anyNonFiniteNarrow (buffers, numBuffers, count);
}
