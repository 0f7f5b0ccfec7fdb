#pragma once

// What the processor's vector registers hold, looked up once as the program
// loads. Loops that use the wider ones keep to the same operations on each
// sample as their narrow forms, and to no fused multiply-adds, which would
// round differently.
#ifdef ECHOLITH_NARROW_REGISTERS
// A build that stands for processors without them, so that the narrow forms
// are tested on machines that have them.
inline constexpr bool hasWideRegisters = false;
inline constexpr bool hasWideIntegerRegisters = false;
#else
// Eight floats a register (AVX).
inline const bool hasWideRegisters = (__builtin_cpu_init(), __builtin_cpu_supports ("avx"));
// Eight 32-bit integers a register as well (AVX2).
inline const bool hasWideIntegerRegisters = (__builtin_cpu_init(), __builtin_cpu_supports ("avx2"));
#endif
