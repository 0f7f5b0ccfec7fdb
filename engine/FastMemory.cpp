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
} // namespace

bool anyNonFinite (const float* const* buffers, std::size_t numBuffers, std::size_t count) noexcept
{
    // An OR of all marks, with no compare and no early exit, lets the
    // compiler test several samples at once; sixteen lanes of their own keep
    // four vectors of them apart per step, and stay in registers from one
    // buffer to the next, so that the lanes are folded once per call.
    std::uint32_t lanes[16] = {};
    std::uint32_t found = 0;
    for (std::size_t buffer = 0; buffer < numBuffers; ++buffer)
    {
        const float* const samples = buffers[buffer];
        std::size_t i = 0;
        for (; i + 16 <= count; i += 16)
            for (std::size_t k = 0; k < 16; ++k)
                lanes[k] |= markOf (samples + i + k);
        for (; i < count; ++i)
            found |= markOf (samples + i);
    }
    for (const std::uint32_t lane : lanes)
        found |= lane;
    return (found & ~magnitude) != 0;
}
