#include "engine/FastMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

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

bool anyNonFinite (const float* samples, std::size_t count) noexcept
{
    // Infinity and NaN have every exponent bit set: their magnitude bits are
    // at least those of infinity, and adding one exponent step carries only
    // theirs into the sign bit. An OR of all samples, with no compare and no
    // early exit, lets the compiler test several samples at once; eight
    // lanes of their own keep two vectors of them apart per step.
    constexpr std::uint32_t magnitude = 0x7fffffffu;
    constexpr std::uint32_t exponentStep = 0x00800000u;
    const auto mark = [samples] (std::size_t i) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof bits);
        return (bits & magnitude) + exponentStep;
    };
    std::uint32_t lanes[8] = {};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (std::size_t k = 0; k < 8; ++k)
            lanes[k] |= mark (i + k);
    std::uint32_t found = 0;
    for (; i < count; ++i)
        found |= mark (i);
    for (const std::uint32_t lane : lanes)
        found |= lane;
    return (found & ~magnitude) != 0;
}
