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
    // early exit, lets the compiler test several samples at once.
    constexpr std::uint32_t magnitude = 0x7fffffffu;
    constexpr std::uint32_t exponentStep = 0x00800000u;
    std::uint32_t found = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof bits);
        found |= (bits & magnitude) + exponentStep;
    }
    return (found & ~magnitude) != 0;
}
