#pragma once

#include <cstddef>

// 16-byte-aligned memory and block copy, fill and check, shared by the
// engine, the unit generators and the processor. All are safe on the audio
// thread except the allocation and release themselves.
void* allocateAligned (std::size_t numBytes) noexcept;
void freeAligned (void* memory) noexcept;
void copyBytesFast (void* destination, const void* source, std::size_t numBytes) noexcept;
void fillFloats (float* destination, float value, std::size_t count) noexcept;
// True when any of the first count samples of any of the buffers is
// infinite or NaN.
bool anyNonFinite (const float* const* buffers, std::size_t numBuffers, std::size_t count) noexcept;
